/*
 * Asks again until the typed line passes the field rule.
 */
#include "console/console_reply.h"

#include <optional>

#include "console/field_rule.h"

namespace varlok {

std::string ReadReply(Console& console, std::string_view prompt) {
  for (;;) {
    console.Put(prompt);
    std::string line = console.ReadLine();
    if (std::optional<std::string> field = ExtractField(line)) return *field;
    // ReadLine has already ended the typed line, so this leaves an empty row.
    console.EndLine();
    console.Put("Redo from start");
    console.EndLine();
  }
}

}  // namespace varlok
