// The workbook printed as a browser prints it: headless Chromium's
// --print-to-pdf, the PDF read back with poppler's pdfinfo and pdftotext.
// Skipped where either is missing (Debian: apt-get install chromium
// poppler-utils).
//
//  - Whole pages: every page A4 (595.28 x 841.89 pt, within a point).
//  - No table row cut: a row's words come one after another in the text of
//    one page. pdftotext -raw gives a page's words in the order they are
//    drawn, which for a table is its rows in order, each row's cells left to
//    right; a row cut at a page's foot would leave its first words at the end
//    of one page and its last after the repeated column headings of the next.
//    The rows are read from the HTML itself, in order, and must be found so,
//    each after the one before.
//  - No two texts overlapping: pdftotext -bbox gives the box of every word
//    on each page, and no two boxes on a page may intersect.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/argument_run.h"
#include "support/file_text.h"
#include "support/temp_directory.h"
#include "support/xml_tree.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;
using test::XmlElement;

bool Installed(const std::string& tool) {
  return test::RunProgram(fs::temp_directory_path(), "sh", {"-c", "command -v " + tool}).status == 0;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string Unescaped(std::string text) {
  static const std::pair<const char*, const char*> kReferences[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&#215;", "\xC3\x97"}, {"&amp;", "&"}};
  for (const auto& [reference, character] : kReferences) {
    for (std::size_t at; (at = text.find(reference)) != std::string::npos;) {
      text.replace(at, std::string(reference).size(), character);
    }
  }
  return text;
}

// The words of each body row of the HTML's tables, in order.
std::vector<std::vector<std::string>> TableRows(const std::string& html) {
  std::vector<std::vector<std::string>> rows;
  static const std::regex row(R"(<tr>((<td>[^<]*</td>)*)</tr>)");
  static const std::regex cell(R"(<td>([^<]*)</td>)");
  for (auto r = std::sregex_iterator(html.begin(), html.end(), row); r != std::sregex_iterator(); ++r) {
    const std::string cells = (*r)[1];
    std::vector<std::string> words;
    for (auto c = std::sregex_iterator(cells.begin(), cells.end(), cell); c != std::sregex_iterator(); ++c) {
      for (const std::string& word : Words(Unescaped((*c)[1]))) words.push_back(word);
    }
    rows.push_back(words);
  }
  return rows;
}

struct Word {
  std::string text;
  double left, top, right, bottom;
};

class WorkbookPrintTest : public ::testing::TestWithParam<std::vector<std::string>> {
 protected:
  void SetUp() override {
    for (const char* tool : {"chromium", "pdfinfo", "pdftotext"}) {
      if (!Installed(tool))
        GTEST_SKIP() << tool << " is missing (Debian: apt-get install chromium poppler-utils)";
    }
  }

  // The workbook of the structure and its print, in dir_.
  void Print(std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--quiet", "--cut-list=html"});
    const test::ArgumentRunResult run = test::RunWithArguments(dir_.path(), arguments);
    ASSERT_TRUE(run.exited && run.status == 0) << run.err;
    html_ = test::ReadFile(dir_ / "VIMO.HTML");
    // Chromium keeps its profile in the scratch directory; no page header or footer of its own.
    const test::ArgumentRunResult print = test::RunProgram(
        dir_.path(), "chromium",
        {"--headless", "--disable-gpu", "--no-sandbox", "--user-data-dir=" + (dir_ / "profile").string(),
         "--no-pdf-header-footer", "--print-to-pdf=" + (dir_ / "book.pdf").string(),
         "file://" + (dir_ / "VIMO.HTML").string()});
    ASSERT_TRUE(print.exited && print.status == 0) << print.err;
    const test::ArgumentRunResult info = test::RunProgram(dir_.path(), "pdfinfo", {"book.pdf"});
    ASSERT_EQ(info.status, 0) << info.err;
    std::smatch pages;
    ASSERT_TRUE(std::regex_search(info.out, pages, std::regex(R"(Pages:\s+(\d+))"))) << info.out;
    pages_ = std::stoi(pages[1]);
    ASSERT_GT(pages_, 0);
  }

  std::string PageText(int page, const char* mode) {
    const std::string number = std::to_string(page);
    const test::ArgumentRunResult text =
        test::RunProgram(dir_.path(), "pdftotext", {mode, "-f", number, "-l", number, "book.pdf", "-"});
    EXPECT_EQ(text.status, 0) << text.err;
    return text.out;
  }

  test::TempDirectory dir_;
  std::string html_;
  int pages_ = 0;
};

TEST_P(WorkbookPrintTest, PrintsWholeA4PagesNoRowCutNoTextOverAnother) {
  Print(GetParam());

  const test::ArgumentRunResult sizes =
      test::RunProgram(dir_.path(), "pdfinfo", {"-f", "1", "-l", std::to_string(pages_), "book.pdf"});
  static const std::regex size(R"(Page\s+\d+ size:\s+([0-9.]+) x ([0-9.]+) pts)");
  int sized = 0;
  for (auto s = std::sregex_iterator(sizes.out.begin(), sizes.out.end(), size); s != std::sregex_iterator();
       ++s) {
    EXPECT_NEAR(std::stod((*s)[1]), 595.28, 1) << (*s)[0];
    EXPECT_NEAR(std::stod((*s)[2]), 841.89, 1) << (*s)[0];
    ++sized;
  }
  EXPECT_EQ(sized, pages_) << sizes.out;

  // Each row's words in one page's words, after the row before.
  const std::vector<std::vector<std::string>> rows = TableRows(html_);
  ASSERT_GT(rows.size(), 10u);
  std::vector<std::vector<std::string>> pageWords;
  for (int page = 1; page <= pages_; ++page) pageWords.push_back(Words(PageText(page, "-raw")));
  std::size_t page = 0, at = 0;
  for (const std::vector<std::string>& row : rows) {
    std::string shown;
    for (const std::string& word : row) shown += word + " ";
    bool found = false;
    for (std::size_t p = page; p < pageWords.size() && !found; ++p) {
      const std::vector<std::string>& words = pageWords[p];
      for (std::size_t start = p == page ? at : 0; start + row.size() <= words.size(); ++start) {
        if (std::equal(row.begin(), row.end(), words.begin() + static_cast<std::ptrdiff_t>(start))) {
          page = p;
          at = start + row.size();
          found = true;
          break;
        }
      }
    }
    ASSERT_TRUE(found) << "the row '" << shown << "' is not whole on one page after page " << page + 1;
  }

  // No two words' boxes intersect on a page.
  for (int p = 1; p <= pages_; ++p) {
    std::string bbox = PageText(p, "-bbox");
    bbox.erase(0, bbox.find("<html"));  // the DOCTYPE, which the XML reader does not take
    std::string fault;
    const std::optional<XmlElement> tree = test::ParseXml(bbox, &fault);
    ASSERT_TRUE(tree.has_value()) << fault;
    std::vector<Word> words;
    for (const XmlElement* word : tree->Descendants("word")) {
      words.push_back({word->text, std::stod(word->Attribute("xMin")), std::stod(word->Attribute("yMin")),
                       std::stod(word->Attribute("xMax")), std::stod(word->Attribute("yMax"))});
    }
    ASSERT_FALSE(words.empty()) << "page " << p << " is blank";
    int overlaps = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
      for (std::size_t j = i + 1; j < words.size(); ++j) {
        const Word& a = words[i];
        const Word& b = words[j];
        if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom &&
            ++overlaps <= 10) {
          ADD_FAILURE() << "page " << p << ": '" << a.text << "' at " << a.left << ", " << a.top
                        << " lies over '" << b.text << "' at " << b.left << ", " << b.top;
        }
      }
    }
    EXPECT_EQ(overlaps, 0) << "page " << p;
  }
}

// The default dome, the 6 m dome (wide numbers; then in millimetres with a
// hub offset and boards, every table and the quadrilateral templates) and a
// 3V geodesic dome (many pane kinds, templates over several pages).
// clang-format off
INSTANTIATE_TEST_SUITE_P(Structures, WorkbookPrintTest, ::testing::Values(
    std::vector<std::string>{},
    std::vector<std::string>{"--x-radius", "3000", "--z-radius", "3000", "--height", "3000", "--rings", "6", "--sectors", "12"},
    std::vector<std::string>{"--x-radius", "3000", "--z-radius", "3000", "--height", "3000", "--rings", "6", "--sectors", "12",
                             "--unit", "mm", "--hub-offset", "40", "--stock", "2400", "--kerf", "3"},
    std::vector<std::string>{"--geodesic", "3"}));
// clang-format on

// A name is the user's: in the workbook's title and heading it stays text.
TEST(Workbook, EscapesTheStructuresName) {
  test::TempDirectory dir;
  const test::ArgumentRunResult run = test::RunWithArguments(
      dir.path(), {"--name", "<b>&'\"x", "--output", "dome.inc", "--quiet", "--cut-list=html"});
  ASSERT_TRUE(run.exited && run.status == 0) << run.err;
  const std::string html = test::ReadFile(dir / "dome.html");
  EXPECT_NE(html.find("<title>&lt;b&gt;&amp;&#39;&quot;x: workbook</title>"), std::string::npos);
  EXPECT_NE(html.find("<h1>&lt;b&gt;&amp;&#39;&quot;x: workbook</h1>"), std::string::npos);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  // Self-contained: nothing fetched, nothing run.
  for (const char* outside : {"<script", "src=", "href=", "@import", "url("}) {
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  }
}

}  // namespace
}  // namespace varlok
