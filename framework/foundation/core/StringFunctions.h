#pragma once

#include <cstddef>
#include <memory>

namespace Morvik {
namespace Core {

// Helpers on plain C texts. A null text reads as "" unless stated.

// strlen.
int StringLength(const char* s);
// First index i >= from with s[i] == c (c = NUL finds the length); -1 when none or from > length.
int FindCharInString(const char* s, char c, int from);
// Last index i <= start with s[i] == c, start = from, or the length when from <= 0 or from > length; -1 when none.
int ReverseFindCharInString(const char* s, char c, int from);
// strcspn(s + from, chars) when from < length, else -1.
int FindFirstOfFrom(const char* s, const char* chars, int from);
// strtod of s into out; the number of characters consumed (0 for null).
int ParseDouble(const char* s, double* out);
// strtol of s in base into out; the number of characters consumed (0 for null).
int ParseLong(const char* s, int* out, int base);
// True when s contains "*".
bool HasWildcard(const char* s);
// Matches text against a pattern where "*" stands for any run of characters;
// `end` ends either string as NUL does; without caseSensitive A..Z fold to a..z.
bool MatchWildcard(const char* text, const char* pattern, bool caseSensitive, char end);
// The length of the longest start of text (of length bytes) that holds at most limit bytes and does not end inside a
// UTF-8 character.
size_t Utf8PrefixLength(const char* text, size_t length, size_t limit);
// An array-new copy of text for the caller to delete[]; null for null.
char* CopyText(const char* text);
// Replaces an owned array-new text by a copy of text (null for null); safe when text lies in field.
void ReplaceText(char*& field, const char* text);
// The same for a text owned through a unique pointer (null stays possible).
void ReplaceText(std::unique_ptr<char[]>& field, const char* text);

} // namespace Core
} // namespace Morvik
