#pragma once

#include "framework/foundation/core/CExpGrowthStrategy.h"
#include "framework/foundation/core/TDynamicVector.h"
#include "framework/foundation/core/TMemoryCopier.h"

namespace Morvik {
namespace Core {

// The framework's 8-bit NUL-terminated string. The count of its storage
// includes the NUL; any count below 2 reads as the empty text "".
// Every operation checks the length it would reach before growing: past
// kMaxLength it throws std::length_error and leaves the string unchanged.
class CCharString
{
public:
    // The longest text a string holds.
    static constexpr int kMaxLength = CExpGrowthStrategy::kMaxCapacity - 1;

    // The empty string, without a block.
    CCharString() = default;
    // Copy of a C text; null gives the empty string without a block.
    CCharString(const char* text);
    // Copy of another string; an empty source gives count 1.
    CCharString(const CCharString& other);
    // Adopts an array-new buffer when adopt is true, else copies it.
    CCharString(char* buffer, bool adopt);

    // Same as Set(text, true).
    CCharString& operator=(const char* text);
    // Same as Set(other, true).
    CCharString& operator=(const CCharString& other);

    // Replaces the text; null empties the string and frees its block.
    void Set(const char* text, bool allowShrink = true);
    // Replaces the text with the other's.
    void Set(const CCharString& other, bool allowShrink = true);
    // Frees the current block and adopts an array-new buffer (null empties).
    void SetAttached(char* buffer);
    // Hands the block to the caller (array delete; may be null) and empties the string.
    char* Detach();

    // The text; never null.
    const char* GetString() const;
    // Number of characters.
    int GetLength() const;
    // Pointer to the character at index for 0 <= index <= length, else null.
    const char* GetStringAt(int index) const;
    // Count of the storage, NUL included (0 or 1 when empty).
    int GetCount() const { return m_storage.GetCount(); }
    // Capacity of the storage.
    int GetCapacity() const { return m_storage.GetCapacity(); }
    // A new array-new copy of the text with its NUL; the caller frees it.
    char* Duplicate() const;

    // Texts equal (strcmp).
    bool operator==(const CCharString& other) const;
    // Texts different (strcmp).
    bool operator!=(const CCharString& other) const;
    // Equal to a C text; null counts as "".
    bool operator==(const char* text) const;
    // Different from a C text; null counts as "".
    bool operator!=(const char* text) const;
    // strcmp order.
    bool operator<(const CCharString& other) const;

    // strtod of the text; true when at least one character was consumed.
    bool ToDouble(double& out) const;
    // First index >= from holding c (c = NUL finds the length), -1 when none.
    int FindChar(char c, int from = 0) const;
    // Last index <= from holding c (from < 0 or beyond the length: from the end), -1 when none.
    int ReverseFindChar(char c, int from = -1) const;
    // Index of the first occurrence of pattern at or after from, -1 when none.
    int FindString(const char* pattern, int from = 0) const;
    // Number of non-overlapping occurrences of pattern.
    int CountOccurrences(const char* pattern) const;

    // Empties the string.
    void Clear(bool allowShrink = true);
    // Makes room for `length` characters without changing the text.
    void Reserve(int length, bool allowShrink = true);
    // Appends a C text (null or "" changes nothing).
    void Append(const char* text, bool allowShrink = true);
    // Appends another string's text.
    void Append(const CCharString& other, bool allowShrink = true);
    // Appends n raw bytes and a NUL.
    void AppendBuffer(const char* bytes, int n, bool allowShrink = true);
    // Cuts the text to `length` characters when it is longer.
    void Truncate(int length, bool allowShrink = true);
    // tolower of every character.
    void ToLower();
    // Inserts text at position when 0 <= position <= length.
    void Insert(const char* text, int position);
    // Replaces every non-overlapping occurrence of pattern; returns their number.
    int Replace(const char* pattern, const char* replacement);
    // This = the first n characters of source.
    void AssignLeft(const CCharString& source, int n, bool allowShrink = true);
    // This = characters first .. last (inclusive) of source.
    void AssignMid(const CCharString& source, int first, int last, bool allowShrink = true);
    // out = characters first .. last (inclusive) of this.
    void Mid(int first, int last, CCharString& out) const;
    // printf-style formatting into this string, growing it as needed.
    void Format(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;

private:
    // n as a length, or std::length_error when it is above kMaxLength.
    static int CheckedLength(long long n);
    // True when p points into this string's own block.
    bool IsInside(const char* p) const;
    // Replaces the text with n bytes (no NUL among them), discarding the old content.
    void AssignBytes(const char* bytes, int n, bool allowShrink);
    // Resize that discards the content when the block is reallocated.
    void ResizeDiscarding(int count, bool allowShrink);
    // Copies n bytes behind the text and writes the NUL.
    void AppendBytes(const char* bytes, int n, bool allowShrink);

    TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier<char>> m_storage;
};

} // namespace Core
} // namespace Morvik
