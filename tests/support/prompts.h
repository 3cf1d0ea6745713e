/*
 * Holds the expected prompts as inline constants, so that the tests including them share one
 * definition. They are literals of their own and not built from the program's texts, which lets a
 * changed prompt show up as a mismatch. Each question carries its default in square brackets and
 * ends in a colon with no blank after it.
 */
#pragma once
// The dialogue's texts as the user sees them, written out by hand once for
// every test that drives or checks the dialogue.

namespace varlok::test::prompt {

inline constexpr const char* kOpening = "Enter Parameters of structure (Defaults in square brackets).";
inline constexpr const char* kType = "Enter Structure Type (1=Dome, 2=Column) [1] :";
inline constexpr const char* kBaseX = "Enter Base X-Radius [5] :";
inline constexpr const char* kBaseZ = "Enter Base Z-Radius [5] :";
inline constexpr const char* kHeight = "Enter Height of Structure [5] :";
inline constexpr const char* kTopX = "Enter Top X-Radius [5] :";
inline constexpr const char* kTopZ = "Enter Top Z-Radius [5] :";
inline constexpr const char* kVertical = "Enter Number of Vertical Sections in Structure (Even < 201) [10] :";
inline constexpr const char* kHorizontal =
    "Enter Number of Horizontal Sections in Structure (Even < 201) [20] :";
inline constexpr const char* kLinks = "Generate Links (Y/n) ? [Y] :";
inline constexpr const char* kNodes = "Generate Nodes (Y/n) ? [Y] :";
inline constexpr const char* kPanes = "Generate Panes (Y/n) ? [Y] :";
// The fractions are shown without a leading zero, as .05 and .06.
inline constexpr const char* kLinkRadius = "Enter Link Radius [.05] :";
inline constexpr const char* kNodeRadius = "Enter Node Radius [.06] :";
inline constexpr const char* kPaneType = "Enter Pane Type ( 1=Triangle, 2=Square(ish) ) [2] :";
inline constexpr const char* kOutputKind = "Pov or Raw output (P/R) [P] :";
inline constexpr const char* kBaseName = "Enter Base Name for Structure (Max 8 Chars) [Vimo] :";
// Not a question: it has neither a default nor a colon.
inline constexpr const char* kWorking = "Working ......";

}  // namespace varlok::test::prompt
