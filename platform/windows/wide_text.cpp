/*
 * Converts names between the program's bytes and UTF-16, asking the system twice each way: first
 * for the size, then for the text.
 */
#include "platform/windows/wide_text.h"

#include <windows.h>

namespace varlok {

unsigned NameCodePage() {
  const UINT console = GetConsoleCP();
  return console != 0 ? console : GetOEMCP();
}

std::wstring WideName(std::string_view bytes) {
  // The system call treats a size of 0 as an error.
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  // With an explicit size no terminating zero is counted, so the string has exactly the text's
  // length.
  const int wideSize = MultiByteToWideChar(NameCodePage(), 0, bytes.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
  MultiByteToWideChar(NameCodePage(), 0, bytes.data(), size, wide.data(), wideSize);
  return wide;
}

std::string NarrowName(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int narrowSize =
      WideCharToMultiByte(NameCodePage(), 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(narrowSize), '\0');
  WideCharToMultiByte(NameCodePage(), 0, wide.data(), size, narrow.data(), narrowSize, nullptr, nullptr);
  return narrow;
}

}  // namespace varlok
