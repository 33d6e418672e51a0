/*
 * Checks the Base64 encoder and decoder against fixed pairs, by round trips and with malformed
 * text. Both return array-new blocks, which the tests hold in unique_ptr; the decoder reports its
 * length separately, since decoded bytes may contain zeros.
 */
#include "framework/foundation/serialization/Base64.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

using Morvik::Serialization::Base64Decode;
using Morvik::Serialization::Base64Encode;

namespace {

std::string Encode(const std::string& bytes)
{
    std::unique_ptr<char[]> text(Base64Encode(bytes.data(), static_cast<int>(bytes.size())));
    return text.get();
}

TEST(Base64Test, EncodesGroupsWithPadding)
{
    struct SCase
    {
        // A string with its own length, since a plain literal would end at a zero byte.
        std::string bytes;
        const char* text;
    };
    // For example 0xFF splits into the six-bit values 63 and 48, which are '/' and 'w', and two
    // pads fill the group.
    const SCase cases[] = {
        {std::string("\x00\x01\x02", 3), "AAEC"},
        {"\xFF", "/w=="},
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xFB\xFF\xBF", 3), "+/+/"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Encode(c.bytes), c.text);
    std::unique_ptr<char[]> nullBlock(Base64Encode(nullptr, 0));
    EXPECT_STREQ(nullBlock.get(), "");
}

TEST(Base64Test, DecodesWhatItEncodes)
{
    // The fixed seed makes each run use the same bytes; sizes 0 to 69 cover every remainder by 3,
    // hence no, one and two pads.
    std::mt19937 random(7);
    for (int size = 0; size < 70; ++size) {
        std::string bytes;
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>(random());
        const std::string text = Encode(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        int decodedSize = -1;
        // The cast is needed because the decoder returns void*, and an array cannot be deleted
        // through that type.
        std::unique_ptr<char[]> decoded(static_cast<char*>(Base64Decode(text.c_str(), decodedSize)));
        ASSERT_NE(decoded, nullptr);
        ASSERT_EQ(decodedSize, size);
        EXPECT_EQ(std::string(decoded.get(), decodedSize), bytes);
    }
}

TEST(Base64Test, EmptyTextGivesZeroLengthBlock)
{
    int size = 5;
    std::unique_ptr<char[]> block(static_cast<char*>(Base64Decode("", size)));
    EXPECT_NE(block, nullptr);
    EXPECT_EQ(size, 0);
}

TEST(Base64Test, PadInsideTheTextIsHonouredWhereItStands)
{
    int size = 0;
    std::unique_ptr<char[]> block(static_cast<char*>(Base64Decode("/w==AAEC", size)));
    ASSERT_NE(block, nullptr);
    // "/w==" gives one byte and "AAEC" three: a padded group does not end the decoding.
    ASSERT_EQ(size, 4);
    EXPECT_EQ(std::string(block.get(), 4), std::string("\xFF\x00\x01\x02", 4));
}

TEST(Base64Test, InvalidTextGivesNullAndLeavesSizeUntouched)
{
    const char* cases[] = {
        "AAE", // length not a multiple of 4
        "AAECA", // length 5
        "AA\xC3\xA9", // bytes from 128 up
        "\x80\x80\x80\x80", "\xFF\xFF\xFF\xFF",
        "AA C", // white space is not skipped
        "AA\nC",
        "AA!C", // outside the alphabet
        "=AAA", // pad in the first place
        "A=AA", // pad in the second place
        "AA=A", // pad in the third place only
    };
    for (const char* text : cases) {
        // An arbitrary start value that shows whether a failed call wrote to the size.
        int size = 77;
        void* block = Base64Decode(text, size);
        EXPECT_EQ(block, nullptr) << text;
        EXPECT_EQ(size, 77) << text;
        delete[] static_cast<char*>(block);
    }
    int size = 77;
    EXPECT_EQ(Base64Decode(nullptr, size), nullptr);
    EXPECT_EQ(size, 77);
}

} // namespace
