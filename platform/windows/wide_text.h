#pragma once
// The program's texts are bytes; the system's names are UTF-16. Bytes above
// 127 are read in the console's code page (the one its keyboard types in),
// never as UTF-8.

#include <string>
#include <string_view>

namespace varlok {

// The code page of the console's input, or the system's console code page
// when the process has no console.
unsigned NameCodePage();

std::wstring WideName(std::string_view bytes);

// A character the code page does not hold becomes its default character ("?").
std::string NarrowName(std::wstring_view wide);

}  // namespace varlok
