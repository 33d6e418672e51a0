#pragma once

#include "framework/foundation/core/CCharString.h"

namespace Morvik {
namespace Core {

// Replaces text with the decimal digits of value in the classic "C" locale
// (a leading "-" when negative); allowShrink goes to the assignment; the last
// argument has no effect.
void IntegerToText(const int& value, CCharString& text, bool allowShrink, int unused = 256);

} // namespace Core
} // namespace Morvik
