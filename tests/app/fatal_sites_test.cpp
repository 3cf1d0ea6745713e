// Every folder declares its own fatal sites; together no two may share the
// address a report shows, and each keeps the address users have seen.

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "base/fatal_error.h"
#include "console/console_sites.h"
#include "files/file_sites.h"
#include "numbers/picture_sites.h"
#include "pipeline/pipeline_sites.h"
#include "shape/shape_sites.h"

namespace varlok {
namespace {

std::vector<FatalSite> EverySite() {
  std::vector<FatalSite> sites;
  for (const auto& folder :
       {std::vector<FatalSite>(PipelineSite::kEvery.begin(), PipelineSite::kEvery.end()),
        std::vector<FatalSite>(ConsoleSite::kEvery.begin(), ConsoleSite::kEvery.end()),
        std::vector<FatalSite>(ShapeSite::kEvery.begin(), ShapeSite::kEvery.end()),
        std::vector<FatalSite>(FileSite::kEvery.begin(), FileSite::kEvery.end()),
        std::vector<FatalSite>(PictureSite::kEvery.begin(), PictureSite::kEvery.end())}) {
    sites.insert(sites.end(), folder.begin(), folder.end());
  }
  return sites;
}

TEST(FatalSites, EveryFolderTogetherGivesEachAddressOnce) {
  const std::vector<FatalSite> sites = EverySite();
  std::set<std::pair<int, int>> addresses;
  for (const FatalSite site : sites) addresses.insert({site.segment, site.offset});
  EXPECT_EQ(addresses.size(), sites.size());
  EXPECT_EQ(sites.size(), 27u);
}

TEST(FatalSites, KeepTheAddressesReportsShow) {
  // clang-format off
  const std::vector<std::pair<FatalSite, FatalSite>> cases = {
      {PipelineSite::RunMemory,          {0x0001, 0x0001}},
      {PipelineSite::RunFault,           {0x0001, 0x0002}},
      {ConsoleSite::Break,               {0x0002, 0x0000}},
      {ConsoleSite::NumberOverflow,      {0x0002, 0x0201}},
      {ConsoleSite::SingleStoreOverflow, {0x0002, 0x0206}},
      {ConsoleSite::TerminalInputEnded,  {0x0002, 0x0302}},
      {ShapeSite::RingAccess,            {0x0003, 0x0001}},
      {ShapeSite::StoreOverflow,         {0x0003, 0x0006}},
      {FileSite::Create,                 {0x0005, 0x0001}},
      {FileSite::CurrentDirectory,       {0x0005, 0x0014}},
      {PictureSite::FieldTooWide,        {0x0005, 0x0101}},
      {PictureSite::NumberInStringField, {0x0005, 0x0103}},
  };
  // clang-format on
  for (const auto& [site, address] : cases) {
    EXPECT_EQ(site.segment, address.segment);
    EXPECT_EQ(site.offset, address.offset);
  }
}

}  // namespace
}  // namespace varlok
