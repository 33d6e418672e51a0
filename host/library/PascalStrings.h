#pragma once
// Pascal strings (a length byte, then that many characters) and names with
// variants (newline-separated forms, longest first).
#include <cstdint>

// Copies the length byte and that many characters.
void CopyPascalString(const unsigned char* source, unsigned char* destination);

// Copies at most 63 characters into a 64-byte Pascal buffer.
void CopyPascalString63(const unsigned char* source, unsigned char* destination);

// Appends as much of the source as keeps the destination within maxLength characters.
void AppendPascalString(int16_t maxLength, const unsigned char* source, unsigned char* destination);

// Both null: true; one null: false; else equal lengths and characters.
bool PascalStringsEqual(const unsigned char* a, const unsigned char* b);

// Appends the decimal text of n, zero-padded on the left to width; stops at 255 characters.
void AppendPaddedNumber(int32_t n, unsigned char* destination, int16_t width);

// Copies the first variant of the name that fits maxLength (or the last one, cut) with a NUL;
// the destination holds maxLength + 1 bytes. A null name gives an empty text.
void CopyFirstNameVariant(char* destination, const char* name, int32_t maxLength);

// Turns a NUL-terminated text of at most 255 characters into a Pascal string in place.
void CToPascalStringInPlace(char* text);
