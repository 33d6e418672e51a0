#include "framework/foundation/core/StringFunctions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace Morvik {
namespace Core {

namespace {
const char* Text(const char* s)
{
    return s ? s : "";
}
} // namespace

int StringLength(const char* s)
{
    return static_cast<int>(std::strlen(Text(s)));
}

int FindCharInString(const char* s, char c, int from)
{
    s = Text(s);
    const int length = StringLength(s);
    if (from > length)
        return -1;
    for (int i = from < 0 ? 0 : from; i <= length; ++i)
        if (s[i] == c)
            return i;
    return -1;
}

int ReverseFindCharInString(const char* s, char c, int from)
{
    s = Text(s);
    const int length = StringLength(s);
    const int start = (from <= 0 || from > length) ? length : from;
    for (int i = start; i >= 0; --i)
        if (s[i] == c)
            return i;
    return -1;
}

int FindFirstOfFrom(const char* s, const char* chars, int from)
{
    s = Text(s);
    if (from < 0 || from >= StringLength(s))
        return -1;
    return static_cast<int>(std::strcspn(s + from, Text(chars)));
}

int ParseDouble(const char* s, double* out)
{
    if (!s)
        return 0;
    char* end = nullptr;
    const double value = std::strtod(s, &end);
    if (out)
        *out = value;
    return static_cast<int>(end - s);
}

int ParseLong(const char* s, int* out, int base)
{
    if (!s)
        return 0;
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(s, &end, base);
    // The result is 32-bit: clamp what a 64-bit long could hold beyond it.
    if (value > INT_MAX)
        value = INT_MAX;
    else if (value < INT_MIN)
        value = INT_MIN;
    if (out)
        *out = static_cast<int>(value);
    return static_cast<int>(end - s);
}

bool HasWildcard(const char* s)
{
    return s && std::strchr(s, '*') != nullptr;
}

bool MatchWildcard(const char* text, const char* pattern, bool caseSensitive, char end)
{
    if (!text || !pattern)
        return false;
    const auto fold = [caseSensitive](char c) {
        return (!caseSensitive && c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    const auto ends = [end](char c) { return c == '\0' || c == end; };

    // Greedy with one backtrack point: on a mismatch the latest "*" takes one more character. Trying the "*"
    // before a literal comparison keeps a "*" in the text from being taken for the pattern's own.
    int t = 0;
    int p = 0;
    int star = -1; // pattern position just after the latest "*"
    int mark = -1; // text position that "*" has reached
    while (!ends(text[t])) {
        if (pattern[p] == '*') {
            while (pattern[p] == '*')
                ++p;
            if (ends(pattern[p]))
                return true;
            star = p;
            mark = t;
        } else if (!ends(pattern[p]) && fold(text[t]) == fold(pattern[p])) {
            ++t;
            ++p;
        } else if (star >= 0) {
            p = star;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (pattern[p] == '*')
        ++p;
    return ends(pattern[p]);
}

size_t Utf8PrefixLength(const char* text, size_t length, size_t limit)
{
    if (length <= limit)
        return length;
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

char* CopyText(const char* text)
{
    if (!text)
        return nullptr;
    const size_t n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    return copy;
}

void ReplaceText(char*& field, const char* text)
{
    char* copy = CopyText(text);
    delete[] field;
    field = copy;
}

void ReplaceText(std::unique_ptr<char[]>& field, const char* text)
{
    // Copied before the old text goes: text may lie in it.
    field.reset(CopyText(text));
}

} // namespace Core
} // namespace Morvik
