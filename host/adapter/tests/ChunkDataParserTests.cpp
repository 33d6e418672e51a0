#include "host/adapter/ChunkDataParser.h"
#include "framework/foundation/core/Limits.h"
#include "platform/hostsdk/FicPlugIn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr size_t kHeader = sizeof(SFicPlugInChunk);

std::vector<unsigned char> Written(const ChunkDataParser& parser)
{
    std::vector<unsigned char> chunk(kHeader + size_t(parser.GetDataSize()), 0xee);
    parser.Write(reinterpret_cast<SFicPlugInChunk*>(chunk.data()));
    return chunk;
}

// A chunk whose size field says size and whose bytes after the header are data.
std::vector<unsigned char> Chunk(const std::vector<unsigned char>& data, int32_t size)
{
    std::vector<unsigned char> chunk(kHeader + data.size(), 0);
    std::memcpy(chunk.data(), &size, sizeof size);
    if (!data.empty())
        std::memcpy(chunk.data() + kHeader, data.data(), data.size());
    return chunk;
}

TEST(ChunkDataParser, WritesTheTaggedLayout)
{
    ChunkDataParser parser;
    parser.AddDouble("gain", 0.5);
    parser.AddLong("step", 3);
    EXPECT_EQ(4 + 8 + 8 + 8 + 4, parser.GetDataSize());
    const std::vector<unsigned char> chunk = Written(parser);
    EXPECT_EQ(int32_t(kHeader) + parser.GetDataSize(), reinterpret_cast<const SFicPlugInChunk*>(chunk.data())->fSize);
    const unsigned char expected[] = {1, 1, 1, 1, 'd', '_', 'g', 'a', 'i', 'n', 0, 0, 0x3f, 0xe0, 0, 0, 0, 0, 0, 0, 'l',
        '_', 's', 't', 'e', 'p', 0, 0, 0, 0, 0, 3};
    ASSERT_EQ(sizeof expected, chunk.size() - kHeader);
    EXPECT_EQ(0, std::memcmp(expected, chunk.data() + kHeader, sizeof expected));
}

TEST(ChunkDataParser, ReadsBackWhatItWrote)
{
    ChunkDataParser writer;
    writer.AddLong("Instance ID", 7);
    writer.AddDouble("abcd", -1.25);
    writer.AddLong("x", -2);
    std::vector<unsigned char> chunk = Written(writer);
    ChunkDataParser reader;
    reader.Parse(reinterpret_cast<SFicPlugInChunk*>(chunk.data()));
    ASSERT_EQ(3, reader.GetCount());
    int32_t n = 0;
    double d = 0;
    EXPECT_TRUE(reader.GetLong("Instance ID", &n));
    EXPECT_EQ(7, n);
    EXPECT_TRUE(reader.GetDouble("abcd", &d));
    EXPECT_EQ(-1.25, d);
    EXPECT_TRUE(reader.GetLong("x", &n));
    EXPECT_EQ(-2, n);
    EXPECT_FALSE(reader.GetDouble("x", &d)) << "a long is not a double";
    EXPECT_FALSE(reader.GetLong("missing", &n));
    EXPECT_EQ(1, reader.FindIndex("abcd")) << "lookups wrap around from the last hit";
}

TEST(ChunkDataParser, MalformedDataIsReadOnlyInsideItsSize)
{
    const std::vector<unsigned char> good = {1, 1, 1, 1, 'l', '_', 'a', 0, 0, 0, 0, 9};
    struct SCase
    {
        std::vector<unsigned char> data;
        int32_t size;
        int32_t values;
    } cases[] = {
        {good, int32_t(kHeader) + 12, 1}, {good, int32_t(kHeader) + 11, 0}, // value cut off
        {good, int32_t(kHeader) + 7, 0}, // name without its NUL inside
        {good, int32_t(kHeader) + 4, 0}, // magic alone
        {good, int32_t(kHeader), 0}, {good, 0, 0}, // size below the header
        {{2, 1, 1, 1, 'l', '_', 'a', 0, 0, 0, 0, 9}, int32_t(kHeader) + 12, 0}, // wrong magic
        {{1, 1, 1, 1, 'q', '_', 'a', 0, 0, 0, 0, 9}, int32_t(kHeader) + 12, 0}, // unknown tag
        {{1, 1, 1, 1, 'l', '_', 'a', 'b', 'c', 'd'}, int32_t(kHeader) + 10, 0}, // no NUL at all
    };
    for (const SCase& c : cases) {
        std::vector<unsigned char> chunk = Chunk(c.data, c.size);
        ChunkDataParser parser;
        parser.Parse(reinterpret_cast<SFicPlugInChunk*>(chunk.data()));
        EXPECT_EQ(c.values, parser.GetCount()) << "size " << c.size;
    }
}

// An entry's name of the longest length reads back with the entries around it; a longer one ends the read there,
// keeping the entries before it.
TEST(ChunkDataParser, ANameOfTheLongestLengthIsReadAndALongerOneEndsTheRead)
{
    const int32_t longest = Morvik::Limits::kTaggedChunkNameBytes;
    for (const int32_t length : {longest, longest + 1}) {
        SCOPED_TRACE(length);
        const std::string name(size_t(length), 'n');
        ChunkDataParser writer;
        writer.AddLong("before", 1);
        writer.AddDouble(name.c_str(), 2.5);
        writer.AddLong("after", 3);
        std::vector<unsigned char> chunk = Written(writer);
        ChunkDataParser reader;
        EXPECT_TRUE(reader.Parse(reinterpret_cast<SFicPlugInChunk*>(chunk.data())));
        const bool fits = length <= longest;
        EXPECT_EQ(fits ? 3 : 1, reader.GetCount());
        int32_t n = 0;
        double d = 0;
        EXPECT_TRUE(reader.GetLong("before", &n));
        EXPECT_EQ(fits, reader.GetDouble(name.c_str(), &d));
        EXPECT_EQ(fits, reader.GetLong("after", &n));
    }
}

TEST(ChunkDataParser, RandomBytesNeverReadOutside)
{
    std::mt19937 random(9);
    for (int round = 0; round < 2000; ++round) {
        std::vector<unsigned char> data(size_t(random() % 64));
        for (unsigned char& byte : data)
            byte = static_cast<unsigned char>(random() % 4 == 0 ? 0 : random());
        if (data.size() >= 4 && round % 2 == 0)
            std::memset(data.data(), 1, 4);
        std::vector<unsigned char> chunk = Chunk(data, int32_t(kHeader + data.size()));
        ChunkDataParser parser;
        parser.Parse(reinterpret_cast<SFicPlugInChunk*>(chunk.data()));
        EXPECT_LE(parser.GetDataSize(), int32_t(data.size()) + 4 * parser.GetCount() + 4);
    }
}

// A 2-byte value takes 2 bytes of a 4-byte slot: it may end the data area without its padding, and what
// follows it starts at the next slot.
TEST(ChunkDataParser, AShortValueReadsTwoBytesAndTakesAFourByteSlot)
{
    const struct
    {
        const char* what;
        std::vector<unsigned char> data;
        int32_t values;
    } cases[] = {
        {"short ending the data", {1, 1, 1, 1, 's', '_', 'a', 0, 0x12, 0x34}, 1},
        {"short then long", {1, 1, 1, 1, 's', '_', 'a', 0, 0, 5, 0, 0, 'l', '_', 'b', 0, 0, 0, 0, 9}, 2},
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> chunk = Chunk(c.data, int32_t(kHeader + c.data.size()));
        ChunkDataParser parser;
        parser.Parse(reinterpret_cast<SFicPlugInChunk*>(chunk.data()));
        EXPECT_EQ(c.values, parser.GetCount()) << c.what;
    }
    std::vector<unsigned char> chunk = Chunk(cases[1].data, int32_t(kHeader + cases[1].data.size()));
    ChunkDataParser parser;
    parser.Parse(reinterpret_cast<SFicPlugInChunk*>(chunk.data()));
    int32_t n = 0;
    EXPECT_TRUE(parser.GetLong("b", &n));
    EXPECT_EQ(9, n);
}

// A lookup goes on after the last hit and wraps round up to it, comparing each name once: a name stored twice
// is found at each place in turn, and the last hit is found again when it is asked for again.
TEST(ChunkDataParser, LookupsGoOnFromTheLastHitAndWrapRoundToIt)
{
    ChunkDataParser parser;
    parser.AddLong("x", 1);
    parser.AddLong("y", 2);
    parser.AddLong("x", 3);
    parser.AddLong("z", 4);
    const struct
    {
        const char* name;
        int32_t index;
    } lookups[] = {{"x", 0}, {"x", 2}, {"x", 0}, {"y", 1}, {"y", 1}, {"x", 2}, {"z", 3}, {"z", 3}, {"w", -1}, {"x", 0}};
    for (const auto& lookup : lookups)
        EXPECT_EQ(lookup.index, parser.FindIndex(lookup.name)) << lookup.name;
}

// A chunk of the most entries, each of the longest name, holds the most bytes and is read whole; an entry
// more, or a byte more in the size, and the chunk is refused with nothing kept (past the bytes, before any
// of it is read: the entries there are all readable).
TEST(ChunkDataParser, AChunkOfTheMostEntriesAndBytesIsReadAndOnePastEitherIsRefused)
{
    const int32_t most = Morvik::Limits::kTaggedChunkEntries;
    const auto written = [](int32_t entries, const std::string& stem) {
        ChunkDataParser writer;
        for (int32_t i = 0; i < entries; ++i) {
            const std::string number = std::to_string(i);
            writer.AddDouble((stem.substr(0, stem.size() - number.size()) + number).c_str(), i);
        }
        return Written(writer);
    };
    const std::string longest(size_t(Morvik::Limits::kTaggedChunkNameBytes), 'n');
    const struct
    {
        const char* what;
        std::vector<unsigned char> chunk;
        int32_t extraSize;
        bool read;
    } cases[] = {
        {"the most entries of the longest name", written(most, longest), 0, true},
        {"one entry more", written(most + 1, "ctl0000"), 0, false},
        {"the most entries and a byte more", written(most, longest), 1, false},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        c.chunk.resize(c.chunk.size() + size_t(c.extraSize), 0);
        SFicPlugInChunk* header = reinterpret_cast<SFicPlugInChunk*>(c.chunk.data());
        header->fSize += c.extraSize;
        if (c.read) {
            EXPECT_EQ(Morvik::Limits::kTaggedChunkBytes, header->fSize - int32_t(kHeader));
        }
        ChunkDataParser parser;
        parser.AddLong("before", 1);
        EXPECT_EQ(c.read, parser.Parse(header));
        EXPECT_EQ(c.read ? most : 0, parser.GetCount());
        double value = 0;
        EXPECT_EQ(c.read, parser.GetDouble((longest.substr(0, 251) + "4095").c_str(), &value));
    }
}

} // namespace
