/*
 * Stores text in a vector whose count is the length plus one for the NUL, and routes most edits
 * through AssignBytes or AppendBytes. Both first copy out input that lies in the string's own
 * block, because resizing can move that block. Reads go through GetString and GetLength, which
 * make counts 0 and 1 look alike. Lengths are checked in 64 bits before the storage changes, so a
 * refused edit leaves the old text in place.
 */
#include "framework/foundation/core/CCharString.h"

#include "framework/foundation/core/StringFunctions.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

namespace Morvik {
namespace Core {

namespace {
// What every empty string reads as.
const char kEmptyText[] = "";
} // namespace

CCharString::CCharString(const char* text)
{
    if (text)
        Set(text, true);
}

CCharString::CCharString(const CCharString& other)
{
    Set(other, true);
}

CCharString::CCharString(char* buffer, bool adopt)
{
    if (adopt)
        SetAttached(buffer);
    else if (buffer)
        Set(buffer, true);
}

CCharString& CCharString::operator=(const char* text)
{
    Set(text, true);
    return *this;
}

CCharString& CCharString::operator=(const CCharString& other)
{
    Set(other, true);
    return *this;
}

int CCharString::CheckedLength(long long n)
{
    // Callers pass sums and products as 64-bit values, so an oversized result arrives here intact
    // instead of wrapping to a small or negative int.
    if (n > kMaxLength)
        throw std::length_error("CCharString: text longer than the largest string");
    return static_cast<int>(n);
}

bool CCharString::IsInside(const char* p) const
{
    const char* data = m_storage.GetData();
    if (!data || !p)
        return false;
    // std::less orders unrelated pointers consistently, which the built-in < does not promise. The
    // range is the capacity, not the count, so spare room behind the NUL counts as inside too.
    std::less<const char*> before;
    return !before(p, data) && before(p, data + m_storage.GetCapacity());
}

void CCharString::ResizeDiscarding(int count, bool allowShrink)
{
    m_storage.TNCDynamicVector<char, CExpGrowthStrategy>::Resize(count, allowShrink);
}

void CCharString::AssignBytes(const char* bytes, int n, bool allowShrink)
{
    if (IsInside(bytes)) {
        // The block may move under the copy; take the text out first.
        const std::string copy(bytes, static_cast<size_t>(n));
        // The copy lies outside the block, so this call takes the direct path and recurses no
        // further.
        AssignBytes(copy.data(), n, allowShrink);
        return;
    }
    // One more than n, for the NUL; even empty text therefore ends with count 1, not 0.
    ResizeDiscarding(n + 1, allowShrink);
    char* data = m_storage.GetData();
    if (n > 0)
        std::memcpy(data, bytes, static_cast<size_t>(n));
    data[n] = '\0';
}

void CCharString::Set(const char* text, bool allowShrink)
{
    if (!text) {
        m_storage.Resize(0, true);
        return;
    }
    AssignBytes(text, CheckedLength(static_cast<long long>(std::strlen(text))), allowShrink);
}

void CCharString::Set(const CCharString& other, bool allowShrink)
{
    if (&other == this)
        return;
    AssignBytes(other.GetString(), other.GetLength(), allowShrink);
}

void CCharString::SetAttached(char* buffer)
{
    // Attaching the block already held would free it and then keep the dangling pointer.
    if (buffer && buffer == m_storage.GetData())
        return;
    if (!buffer) {
        m_storage.Attach(nullptr, 0, 0);
        return;
    }
    // The allocation's real size is unknown, so the text's own size serves as capacity: "hello"
    // gives count and capacity 6. A length that throws here does so before the buffer is adopted.
    const int count = CheckedLength(static_cast<long long>(std::strlen(buffer))) + 1;
    m_storage.Attach(buffer, count, count);
}

char* CCharString::Detach()
{
    return m_storage.Detach();
}

const char* CCharString::GetString() const
{
    // Count 0 may have no block at all, so the shared empty text stands in and callers need no
    // null check.
    return m_storage.GetCount() < 2 ? kEmptyText : m_storage.GetData();
}

int CCharString::GetLength() const
{
    const int count = m_storage.GetCount();
    return count <= 0 ? 0 : count - 1;
}

const char* CCharString::GetStringAt(int index) const
{
    // An index equal to the length is allowed and points at the NUL.
    if (index < 0 || index > GetLength())
        return nullptr;
    return GetString() + index;
}

char* CCharString::Duplicate() const
{
    return CopyText(GetString());
}

bool CCharString::operator==(const CCharString& other) const
{
    return std::strcmp(GetString(), other.GetString()) == 0;
}

bool CCharString::operator!=(const CCharString& other) const
{
    return !(*this == other);
}

bool CCharString::operator==(const char* text) const
{
    return std::strcmp(GetString(), text ? text : kEmptyText) == 0;
}

bool CCharString::operator!=(const char* text) const
{
    return !(*this == text);
}

bool CCharString::operator<(const CCharString& other) const
{
    return std::strcmp(GetString(), other.GetString()) < 0;
}

bool CCharString::ToDouble(double& out) const
{
    const char* text = GetString();
    char* end = nullptr;
    out = std::strtod(text, &end);
    // Trailing text is accepted: "12px" gives 12 and true, while "px" gives 0 and false.
    return end != text;
}

int CCharString::FindChar(char c, int from) const
{
    const int length = GetLength();
    if (from > length)
        return -1;
    if (from < 0)
        from = 0;
    const char* text = GetString();
    // The bound includes the length, so the terminating NUL can be found as well.
    for (int i = from; i <= length; ++i)
        if (text[i] == c)
            return i;
    return -1;
}

int CCharString::ReverseFindChar(char c, int from) const
{
    const int length = GetLength();
    const int start = (from < 0 || from > length) ? length : from;
    const char* text = GetString();
    for (int i = start; i >= 0; --i)
        if (text[i] == c)
            return i;
    return -1;
}

int CCharString::FindString(const char* pattern, int from) const
{
    // A start at the length finds nothing, not even an empty pattern; before that, an empty
    // pattern matches at the start itself.
    if (!pattern || from >= GetLength())
        return -1;
    if (from < 0)
        from = 0;
    const char* text = GetString();
    const char* found = std::strstr(text + from, pattern);
    return found ? static_cast<int>(found - text) : -1;
}

int CCharString::CountOccurrences(const char* pattern) const
{
    if (!pattern || !*pattern || GetLength() == 0)
        return 0;
    const size_t patternLength = std::strlen(pattern);
    int n = 0;
    // Stepping by the whole pattern keeps matches from overlapping: "aa" occurs twice in "aaaa"
    // and once in "aaa".
    for (const char* p = std::strstr(GetString(), pattern); p; p = std::strstr(p + patternLength, pattern))
        ++n;
    return n;
}

void CCharString::Clear(bool allowShrink)
{
    m_storage.Resize(0, allowShrink);
}

void CCharString::Reserve(int length, bool allowShrink)
{
    const int oldCount = m_storage.GetCount();
    // Never below the current text, so reserving cannot cut it.
    const int wanted = CheckedLength(length) + 1 > oldCount ? length + 1 : oldCount;
    // The first resize obtains the room and the second restores the count without shrinking. For
    // "hello" and a length of 100, the count goes 6, 101, 6 and the capacity stays at the larger
    // size.
    m_storage.Resize(wanted, allowShrink);
    // A string with no storage count is raised to 1, and the NUL must then be written by hand.
    m_storage.Resize(oldCount <= 0 ? 1 : oldCount, false);
    if (oldCount <= 0)
        m_storage[0] = '\0';
}

void CCharString::AppendBytes(const char* bytes, int n, bool allowShrink)
{
    // Appending a string to itself lands here; without the copy, the resize could free the bytes
    // before they are read.
    if (n > 0 && IsInside(bytes)) {
        const std::string copy(bytes, static_cast<size_t>(n));
        AppendBytes(copy.data(), n, allowShrink);
        return;
    }
    const int length = GetLength();
    // Checked before the resize, so that a throw leaves the text as it was.
    CheckedLength(static_cast<long long>(length) + n);
    m_storage.Resize(length + n + 1, allowShrink);
    char* data = m_storage.GetData();
    if (n > 0)
        std::memcpy(data + length, bytes, static_cast<size_t>(n));
    data[length + n] = '\0';
}

void CCharString::Append(const char* text, bool allowShrink)
{
    if (!text || !*text)
        return;
    AppendBytes(text, CheckedLength(static_cast<long long>(std::strlen(text))), allowShrink);
}

void CCharString::Append(const CCharString& other, bool allowShrink)
{
    AppendBytes(other.GetString(), other.GetLength(), allowShrink);
}

void CCharString::AppendBuffer(const char* bytes, int n, bool allowShrink)
{
    // Bad input appends nothing rather than reading from nowhere.
    if (!bytes || n < 0)
        n = 0;
    // Zero bytes still reach AppendBytes, which leaves at least the NUL in storage. Bytes may
    // include NULs: they count in GetLength, but comparisons and searches based on C strings stop
    // at the first.
    AppendBytes(bytes, n, allowShrink);
}

void CCharString::Truncate(int length, bool allowShrink)
{
    const int cut = length > 0 ? length : 0;
    // This also returns for an empty string, so the write below always has an element to land on.
    if (cut >= GetLength())
        return;
    // Terminated before the count drops: cutting "hello" to 2 puts the NUL at index 2 and keeps 3
    // elements.
    m_storage[cut] = '\0';
    m_storage.Resize(cut + 1, allowShrink);
}

void CCharString::ToLower()
{
    const int length = GetLength();
    char* data = m_storage.GetData();
    // The C locale's folding, whatever the process locale is.
    for (int i = 0; i < length; ++i)
        if (data[i] >= 'A' && data[i] <= 'Z')
            data[i] = static_cast<char>(data[i] - 'A' + 'a');
}

void CCharString::Insert(const char* text, int position)
{
    const int length = GetLength();
    if (!text || position < 0 || position > length)
        return;
    // Both the inserted text and the tail are copied before the resize, since either may lie in
    // the block that moves or is overwritten. Inserting "XY" at 1 in "abc" saves "bc", grows the
    // count to 6 and writes "XY" at 1 and "bc" at 3.
    const std::string inserted(text);
    const int n = CheckedLength(static_cast<long long>(inserted.size()));
    CheckedLength(static_cast<long long>(length) + n);
    const CCharString tail(GetString() + position);
    m_storage.Resize(length + n + 1, false);
    char* data = m_storage.GetData();
    std::memcpy(data + position, inserted.data(), static_cast<size_t>(n));
    // The extra byte carries the tail's NUL, which ends the new text.
    std::memcpy(data + position + n, tail.GetString(), static_cast<size_t>(tail.GetLength()) + 1);
}

int CCharString::Replace(const char* pattern, const char* replacement)
{
    if (!pattern || !*pattern)
        return 0;
    if (!replacement)
        replacement = kEmptyText;
    // Counting first gives the exact final size, so the new block is allocated once.
    const int n = CountOccurrences(pattern);
    if (n == 0)
        return 0;
    const int length = GetLength();
    const int patternLength = CheckedLength(static_cast<long long>(std::strlen(pattern)));
    const int replacementLength = CheckedLength(static_cast<long long>(std::strlen(replacement)));
    // Replacing "-" with "::" in "a-b-c" gives 5 + (2 - 1) * 2 = 7. The product is 64-bit, so many
    // long replacements cannot wrap before the check.
    const int newLength = CheckedLength(length + (static_cast<long long>(replacementLength) - patternLength) * n);
    if (newLength == 0) {
        m_storage.Resize(0, true);
        return n;
    }
    // The replacement may come from this very string: it is read before the block changes.
    char* block = new char[newLength + 1];
    const char* text = GetString();
    char* out = block;
    int resume = 0;
    for (const char* found = std::strstr(text, pattern); found;) {
        const int before = static_cast<int>(found - (text + resume));
        std::memcpy(out, text + resume, static_cast<size_t>(before));
        out += before;
        std::memcpy(out, replacement, static_cast<size_t>(replacementLength));
        out += replacementLength;
        // The search resumes in the old text, behind the match, so replaced text is not searched
        // again and "a" to "aa" terminates.
        resume = static_cast<int>(found - text) + patternLength;
        found = resume < length ? std::strstr(text + resume, pattern) : nullptr;
    }
    // Copies what follows the last match together with its NUL; when the match ended the text,
    // only the NUL.
    std::strcpy(out, text + resume);
    // Only now may the old block go, as text, and perhaps pattern and replacement, pointed into
    // it.
    m_storage.Attach(block, newLength + 1, newLength + 1);
    return n;
}

void CCharString::AssignLeft(const CCharString& source, int n, bool allowShrink)
{
    if (n <= 0) {
        m_storage.Resize(0, true);
        return;
    }
    const int sourceLength = source.GetLength();
    // The source may be this string, since AssignBytes copies overlapping input first.
    AssignBytes(source.GetString(), n < sourceLength ? n : sourceLength, allowShrink);
}

void CCharString::AssignMid(const CCharString& source, int first, int last, bool allowShrink)
{
    const int sourceLength = source.GetLength();
    if (first >= sourceLength) {
        m_storage.Resize(0, true);
        return;
    }
    // Both ends are clamped before they are compared: on "hello", -2 to 9 gives the whole text and
    // 1 to 3 gives "ell".
    if (first < 0)
        first = 0;
    if (last > sourceLength - 1)
        last = sourceLength - 1;
    if (last < first) {
        m_storage.Resize(0, allowShrink);
        return;
    }
    AssignBytes(source.GetString() + first, last - first + 1, allowShrink);
}

void CCharString::Mid(int first, int last, CCharString& out) const
{
    out.AssignMid(*this, first, last, true);
}

void CCharString::Format(const char* format, ...)
{
    if (!format)
        format = kEmptyText;
    // Printed into a separate buffer first: the arguments may point into this
    // string, and the result may be longer than the room reserved for it.
    char small[256];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, so a second pass needs its own copy.
    va_copy(again, args);
    const int needed = std::vsnprintf(small, sizeof(small), format, args);
    va_end(args);
    if (needed < 0) {
        va_end(again);
        m_storage.Resize(0, false);
        return;
    }
    // The needed size excludes the NUL, so 255 characters still fit the small buffer and 256 take
    // the second pass.
    if (static_cast<size_t>(needed) < sizeof(small)) {
        va_end(again);
        // Measured again because a formatted NUL character, as from %c, ends the text earlier than
        // needed says.
        AssignBytes(small, static_cast<int>(std::strlen(small)), false);
        return;
    }
    std::string large(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(&large[0], large.size(), format, again);
    va_end(again);
    AssignBytes(large.data(), CheckedLength(static_cast<long long>(std::strlen(large.data()))), false);
}

} // namespace Core
} // namespace Morvik
