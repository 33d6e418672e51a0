#pragma once
// What the editor tests press in the factory skin (content coordinates), and the names of their
// cases.
#include "platform/desktop/Geometry.h"

#include <cctype>
#include <string>

namespace EditorTests {

inline constexpr Platform::Desktop::Point kMenuButton{308, 20};
inline constexpr Platform::Desktop::Point kUndoButton{388, 20};
inline constexpr Platform::Desktop::Point kRedoButton{468, 20};
inline constexpr Platform::Desktop::Point kAboutButton{548, 20};
inline constexpr Platform::Desktop::Point kGainKnob{55, 106};
inline constexpr Platform::Desktop::Point kDryKnob{137, 106};
inline constexpr Platform::Desktop::Point kWetKnob{219, 106};

// A case's name as a test name: its letters and digits.
inline std::string CaseName(const char* name)
{
    std::string letters;
    for (const char* p = name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)))
            letters += *p;
    return letters;
}

} // namespace EditorTests
