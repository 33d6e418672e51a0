#include "framework/foundation/core/IntegerToText.h"

#include <charconv>
#include <system_error>

namespace Morvik {
namespace Core {

void IntegerToText(const int& value, CCharString& text, bool allowShrink, int /*unused*/)
{
    // Plain digits, as the classic locale writes them, without building a stream for each: a state names tens of
    // thousands of items by their index.
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof(digits) - 1, value);
    if (end.ec != std::errc())
        return;
    *end.ptr = '\0';
    text.Set(digits, allowShrink);
}

} // namespace Core
} // namespace Morvik
