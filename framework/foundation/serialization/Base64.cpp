#include "framework/foundation/serialization/Base64.h"

#include <cstring>

namespace Morvik {
namespace Serialization {

namespace {

// The alphabet, with the pad at index 64.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

const unsigned char kPad = 64;
const unsigned char kInvalid = 0xFF;

// The 6-bit value of a character, kPad for "=", kInvalid for anything else
// (every byte from 128 up included, so no lookup goes past the table).
unsigned char DecodeChar(unsigned char c)
{
    if (c >= 128)
        return kInvalid;
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c - 'A');
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 'a' + 26);
    if (c >= '0' && c <= '9')
        return static_cast<unsigned char>(c - '0' + 52);
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    if (c == '=')
        return kPad;
    return kInvalid;
}

} // namespace

char* Base64Encode(const void* data, int size)
{
    if (data == nullptr || size < 0)
        size = 0;
    const unsigned char* in = static_cast<const unsigned char*>(data);
    char* out = new char[((size + 2) / 3) * 4 + 1];
    char* p = out;
    for (int i = 0; i < size; i += 3) {
        const int left = size - i;
        const unsigned b0 = in[i];
        const unsigned b1 = left > 1 ? in[i + 1] : 0;
        const unsigned b2 = left > 2 ? in[i + 2] : 0;
        *p++ = kAlphabet[b0 >> 2];
        *p++ = kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        *p++ = left > 1 ? kAlphabet[((b1 & 15) << 2) | (b2 >> 6)] : kAlphabet[kPad];
        *p++ = left > 2 ? kAlphabet[b2 & 63] : kAlphabet[kPad];
    }
    *p = '\0';
    return out;
}

void* Base64Decode(const char* text, int& size)
{
    if (text == nullptr)
        return nullptr;
    const size_t length = std::strlen(text);
    if (length % 4 != 0 || length / 4 > static_cast<size_t>(0x7FFFFFFF / 3))
        return nullptr;

    // First pass: validate every quartet and count the output bytes. A pad may
    // stand only in the last two places of a quartet, and a pad in the third
    // place needs one in the fourth.
    const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
    int count = 0;
    for (size_t q = 0; q < length; q += 4) {
        unsigned char s[4];
        for (int k = 0; k < 4; ++k) {
            s[k] = DecodeChar(in[q + k]);
            if (s[k] == kInvalid)
                return nullptr;
        }
        if (s[0] == kPad || s[1] == kPad || (s[2] == kPad && s[3] != kPad))
            return nullptr;
        count += 3;
        if (s[3] == kPad)
            count -= s[2] == kPad ? 2 : 1;
    }

    char* out = new char[count];
    char* p = out;
    for (size_t q = 0; q < length; q += 4) {
        const unsigned s0 = DecodeChar(in[q]);
        const unsigned s1 = DecodeChar(in[q + 1]);
        const unsigned s2 = DecodeChar(in[q + 2]);
        const unsigned s3 = DecodeChar(in[q + 3]);
        *p++ = static_cast<char>((s0 << 2) | ((s1 & 0x30) >> 4));
        if (s2 != kPad)
            *p++ = static_cast<char>(((s1 << 4) | ((s2 & 0x3C) >> 2)) & 0xFF);
        if (s3 != kPad)
            *p++ = static_cast<char>(((s2 << 6) | (s3 & 0x3F)) & 0xFF);
    }
    size = count;
    return out;
}

} // namespace Serialization
} // namespace Morvik
