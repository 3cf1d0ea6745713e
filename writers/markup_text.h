#pragma once
// Text from outside (the structure's name, a file's name) made safe inside
// an SVG or HTML document: its markup characters as character references.

#include <string>
#include <string_view>

namespace varlok {

// & < > " and ' as &amp; &lt; &gt; &quot; &#39;: safe in text and in a quoted attribute.
std::string Escaped(std::string_view text);

}  // namespace varlok
