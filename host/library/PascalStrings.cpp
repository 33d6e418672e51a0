/*
 * Copies, appends, compares and converts length-prefixed strings, and picks the name variant that
 * fits a given width. The length byte limits such a string to 255 characters, and the appending
 * functions cut what does not fit instead of failing. Apart from the cut to 63, the copies trust
 * the caller for the buffer size.
 */
#include "host/library/PascalStrings.h"

#include <cstdio>
#include <cstring>

void CopyPascalString(const unsigned char* source, unsigned char* destination)
{
    if (!source || !destination)
        return;
    std::memmove(destination, source, size_t(source[0]) + 1);
}

void CopyPascalString63(const unsigned char* source, unsigned char* destination)
{
    if (!source || !destination)
        return;
    // The cut is made on the count, so a source of 80 characters gives length byte 63 and fills
    // exactly 64 bytes.
    const unsigned char n = source[0] > 63 ? 63 : source[0];
    std::memmove(destination + 1, source + 1, n);
    destination[0] = n;
}

void AppendPascalString(int16_t maxLength, const unsigned char* source, unsigned char* destination)
{
    if (!source || !destination)
        return;
    const int limit = maxLength > 255 ? 255 : maxLength;
    const int length = destination[0];
    if (length >= limit)
        return;
    int n = source[0];
    // With a limit of 31, 28 characters present and 10 to add, only 3 are copied.
    if (length + n > limit)
        n = limit - length;
    std::memmove(destination + 1 + length, source + 1, size_t(n));
    destination[0] = (unsigned char)(length + n);
}

bool PascalStringsEqual(const unsigned char* a, const unsigned char* b)
{
    if (!a || !b)
        return !a && !b;
    return a[0] == b[0] && std::memcmp(a + 1, b + 1, a[0]) == 0;
}

void AppendPaddedNumber(int32_t n, unsigned char* destination, int16_t width)
{
    if (!destination)
        return;
    char digits[16];
    const int count = std::snprintf(digits, sizeof digits, "%d", int(n));
    unsigned char zero[2] = {1, '0'};
    // Zeros go in before the digits, one per missing place: 7 with width 3 becomes 007. A number
    // already as wide as width gets none.
    for (int i = count; i < width; ++i)
        AppendPascalString(255, zero, destination);
    unsigned char text[17];
    text[0] = (unsigned char)count;
    std::memcpy(text + 1, digits, size_t(count));
    AppendPascalString(255, text, destination);
}

void CopyFirstNameVariant(char* destination, const char* name, int32_t maxLength)
{
    if (!destination || maxLength < 0)
        return;
    if (!name) {
        std::strncpy(destination, "", size_t(maxLength));
        destination[maxLength] = '\0';
        return;
    }
    const char* variant = name;
    size_t length = std::strcspn(variant, "\n");
    // Moves on only while the variant is too long and another follows. For "Reverb\nRvb" and
    // maxLength 4, the 6 characters of the first are passed over and "Rvb" is taken.
    while (length > size_t(maxLength) && variant[length] == '\n') {
        variant += length + 1;
        length = std::strcspn(variant, "\n");
    }
    if (length > size_t(maxLength))
        length = size_t(maxLength);
    std::memcpy(destination, variant, length);
    destination[length] = '\0';
}

void CToPascalStringInPlace(char* text)
{
    if (!text)
        return;
    size_t length = std::strlen(text);
    if (length > 255)
        length = 255;
    // The characters shift up one byte over the terminating NUL, so the buffer needs no extra
    // room, but the text is no longer NUL-terminated.
    std::memmove(text + 1, text, length);
    text[0] = char(length);
}
