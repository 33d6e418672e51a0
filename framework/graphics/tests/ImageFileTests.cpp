#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "framework/graphics/CSharedImage.h"
#include "framework/graphics/ImageFile.h"
#include "framework/graphics/tests/GraphicsTestSupport.h"
#include "testsupport/core/SAskCount.h"

namespace {

using namespace GraphicsTest;
using Morvik::Graphics::GetImageBitsPerPixel;
using Morvik::Graphics::GetImageSize;
using Morvik::Graphics::LoadImageFile;

// The premultiplied word of pixel (x, y) of an image.
uint32_t ImageWord(NativeImageRef image, int x, int y)
{
    const uint32_t* words = reinterpret_cast<const uint32_t*>(NativeImageGetBGRA(image));
    return words[y * NativeImageGetWidth(image) + x];
}

TEST(ImageFile, MissingEmptyAndNullPathsGiveNothing)
{
    EXPECT_EQ(nullptr, LoadImageFile("", Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_EQ(nullptr, LoadImageFile(nullptr, Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_EQ(nullptr, LoadImageFile(TempPath("does-not-exist.png").c_str(), Morvik::Core::CStopCheck::ReadWhole()));
    const std::string empty = TempPath("empty.png");
    WriteFile(empty, {});
    EXPECT_EQ(nullptr, LoadImageFile(empty.c_str(), Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_EQ(C2DSize(0, 0), GetImageSize(nullptr));
    EXPECT_EQ(0, GetImageBitsPerPixel(nullptr));
}

// A skin may name a pipe or a folder as a picture: nothing waits for a writer.
TEST(ImageFile, PipesAndFoldersGiveNothingAtOnce)
{
    const std::string pipe = TempPath("pipe.png");
    std::remove(pipe.c_str());
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    EXPECT_EQ(nullptr, LoadImageFile(pipe.c_str(), Morvik::Core::CStopCheck::ReadWhole()));
    std::remove(pipe.c_str());
    const std::string folder = TempPath("folder.png");
    mkdir(folder.c_str(), 0700);
    EXPECT_EQ(nullptr, LoadImageFile(folder.c_str(), Morvik::Core::CStopCheck::ReadWhole()));
    rmdir(folder.c_str());
}

// Each kind of 8-bit file: its depth, and its pixels as premultiplied words, top row first.
TEST(ImageFile, EveryKindOfPictureComesBackPremultipliedKeepingItsDepth)
{
    struct SCase
    {
        const char* name;
        int width, height, channels;
        std::vector<uint8_t> bytes;
        int bits;
        std::vector<uint32_t> words;
    };
    const SCase cases[] = {
        {"colour, opaque alpha", 2, 1, 3, {255, 0, 0, 0, 0, 255}, 32, {0xFFFF0000u, 0xFF0000FFu}},
        {"colour, top row on top", 1, 2, 3, {255, 0, 0, 0, 0, 255}, 32, {0xFFFF0000u, 0xFF0000FFu}},
        {"colour and alpha", 1, 2, 4, {255, 255, 255, 128, 0, 255, 0, 255}, 32, {0x80808080u, 0xFF00FF00u}},
        {"grey", 2, 2, 1, {0, 50, 100, 255}, 8, {0xFF000000u, 0xFF323232u, 0xFF646464u, 0xFFFFFFFFu}},
        {"grey and alpha", 2, 1, 2, {200, 128, 7, 255}, 16, {0x80646464u, 0xFF070707u}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WritePNG("kind.png", c.width, c.height, c.channels, c.bytes);
        NativeImageRef image = LoadImageFile(path.c_str(), Morvik::Core::CStopCheck::ReadWhole());
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(c.bits, GetImageBitsPerPixel(image));
        EXPECT_EQ(C2DSize(c.width, c.height), GetImageSize(image));
        std::vector<uint32_t> words;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                words.push_back(ImageWord(image, x, y));
        EXPECT_EQ(c.words, words);
        NativeImageRelease(image);
    }
}

// Rows drawn where they lie must be whole words: cairo cannot draw others.
TEST(ImageFile, PixelsUsedInPlaceMustBeWholeWords)
{
    std::vector<uint32_t> words(4 * 2, 0xFF102030u);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(words.data());
    NativeImageRef image = NativeImageCreateWithBGRANoCopy(bytes, 2, 2, 16, 32);
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(bytes, NativeImageGetBGRA(image));
    EXPECT_EQ(16, NativeImageGetBytesPerRow(image));
    NativeImageRelease(image);
    EXPECT_EQ(nullptr, NativeImageCreateWithBGRANoCopy(bytes, 2, 2, 10, 32));
    EXPECT_EQ(nullptr, NativeImageCreateWithBGRANoCopy(bytes + 1, 2, 2, 16, 32));
    EXPECT_EQ(nullptr, NativeImageCreateWithBGRANoCopy(bytes, 2, 2, 7, 32));
}

// A part shares its picture's pixels: it stays whole after the picture's last other holder lets go. The picture is
// large enough that freed pixels go back to the system.
TEST(ImageFile, APartKeepsThePictureItShows)
{
    const int side = 1024;
    std::vector<uint32_t> words(side * side, 0);
    words[10 * side + 20] = 0xFF112233u;
    words[11 * side + 21] = 0x80402010u;
    NativeImageRef whole
        = NativeImageCreateFromBGRA(reinterpret_cast<const uint8_t*>(words.data()), side, side, side * 4, 32);
    NativeImageRef part = NativeImageCreateWithImageInRect(whole, 20, 10, 2, 2);
    NativeImageRelease(whole);
    ASSERT_NE(nullptr, part);
    ASSERT_EQ(2, NativeImageGetWidth(part));
    const int32_t stride = NativeImageGetBytesPerRow(part);
    const uint8_t* rows = NativeImageGetBGRA(part);
    EXPECT_EQ(0xFF112233u, reinterpret_cast<const uint32_t*>(rows)[0]);
    EXPECT_EQ(0x80402010u, reinterpret_cast<const uint32_t*>(rows + stride)[1]);
    NativeImageRelease(part);
}

TEST(ImageFile, PaletteAndLowBitGreyAreExpanded)
{
    // A 2 × 1 palette picture with a transparent first entry, built by hand.
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    WriteToVector(png, &bytes);
    png_set_IHDR(png, info, 2, 1, 1, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    png_color palette[2] = {{0, 0, 0}, {0, 255, 0}};
    png_set_PLTE(png, info, palette, 2);
    png_byte alpha[1] = {0};
    png_set_tRNS(png, info, alpha, 1, nullptr);
    png_write_info(png, info);
    png_byte row[1] = {0x40};
    png_write_row(png, row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    NativeImageRef image = NativeImageCreateFromPNGData(bytes.data(), bytes.size(), nullptr, nullptr);
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(32, NativeImageGetBitsPerPixel(image));
    EXPECT_EQ(0u, ImageWord(image, 0, 0));
    EXPECT_EQ(0xFF00FF00u, ImageWord(image, 1, 0));
    NativeImageRelease(image);
}

TEST(ImageFile, OversizedDimensionsAreRefused)
{
    // A valid header claiming 20000 × 1 pixels, with no data behind it.
    std::vector<uint8_t> bytes = EncodePNG(1, 1, 3, {1, 2, 3});
    // The width field of the header chunk sits at byte 16 (big-endian).
    bytes[16] = 0;
    bytes[17] = 0;
    bytes[18] = 0x4E;
    bytes[19] = 0x20;
    EXPECT_EQ(nullptr, NativeImageCreateFromPNGData(bytes.data(), bytes.size(), nullptr, nullptr));
    EXPECT_EQ(nullptr, NativeImageCreateFromBGRA(bytes.data(), 20000, 1, 80000, 32));
}

TEST(ImageFile, PicturesOfTooManyPixelsAreRefusedBeforeDecoding)
{
    // A valid header of 16000 x 16000 pixels, each side within the cap, with one row of data: refused for its
    // area alone.
    const std::vector<uint8_t> bytes = PNGTelling(16000, 16000);
    EXPECT_EQ(nullptr, NativeImageCreateFromPNGData(bytes.data(), bytes.size(), nullptr, nullptr));
    EXPECT_FALSE(NativeImageSizeAllowed(16000, 16000));
    EXPECT_FALSE(NativeImageSizeAllowed(16384, 1025));
    EXPECT_TRUE(NativeImageSizeAllowed(16384, 1024));
    EXPECT_TRUE(NativeImageSizeAllowed(4096, 4096));
}

TEST(ImageFile, TruncatedAndFlippedFilesNeverCrash)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 16 * 16; ++i)
        pixels.insert(pixels.end(), {uint8_t(i), uint8_t(3 * i), uint8_t(7 * i), uint8_t(255 - i)});
    const std::vector<uint8_t> good = EncodePNG(16, 16, 4, pixels);
    NativeImageRef whole = NativeImageCreateFromPNGData(good.data(), good.size(), nullptr, nullptr);
    ASSERT_NE(nullptr, whole);
    NativeImageRelease(whole);
    // Every truncation gives no picture.
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_EQ(nullptr, NativeImageCreateFromPNGData(good.data(), n, nullptr, nullptr)) << n;
    // Bit flips with fixed seeds: a picture or none, never a fault.
    for (unsigned seed = 1; seed <= 400; ++seed) {
        std::mt19937 random(seed);
        std::vector<uint8_t> bytes = good;
        const int flips = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < flips; ++i)
            bytes[random() % bytes.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
        NativeImageRef image = NativeImageCreateFromPNGData(bytes.data(), bytes.size(), nullptr, nullptr);
        if (image) {
            EXPECT_LE(NativeImageGetWidth(image), kNativeImageMaxDimension);
            NativeImageRelease(image);
        }
    }
}

// A 1 x 1 picture with count empty IDAT chunks after its header (each 12 bytes).
std::vector<uint8_t> EmptyChunksPNG(int64_t count)
{
    const std::vector<uint8_t> picture = EncodePNG(1, 1, 3, {1, 2, 3});
    static const uint8_t kEmpty[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
    // The signature (8 bytes) and the header chunk (25).
    std::vector<uint8_t> bytes(picture.begin(), picture.begin() + 33);
    for (int64_t i = 0; i < count; ++i)
        bytes.insert(bytes.end(), kEmpty, kEmpty + sizeof kEmpty);
    bytes.insert(bytes.end(), picture.begin() + 33, picture.end());
    return bytes;
}

// A side x side picture of noise with alpha, stored without compression; when fileBytes is given, padded to
// exactly that many bytes with private ancillary chunks of zeros after its pixels, none longer than libpng reads of
// one chunk.
std::vector<uint8_t> StoredNoisePNG(int side, int64_t fileBytes = 0)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    WriteToVector(png, &out);
    png_set_compression_level(png, 0);
    png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(static_cast<size_t>(side) * 4);
    std::mt19937 random(7);
    for (int y = 0; y < side; ++y) {
        for (uint8_t& byte : row)
            byte = static_cast<uint8_t>(random());
        png_write_row(png, row.data());
    }
    // Each chunk, the end's too, has 12 bytes of length, type and checksum around its data.
    const int64_t kMostData = 4 * 1000 * 1000;
    const std::vector<uint8_t> zeros(fileBytes > 0 ? kMostData : 0);
    for (int64_t left = fileBytes - static_cast<int64_t>(out.size()) - 12; left > 0;) {
        const int64_t data = std::min(kMostData, left - 12);
        png_write_chunk(png, reinterpret_cast<png_const_bytep>("paDd"), zeros.data(), static_cast<size_t>(data));
        left -= data + 12;
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A picture that does not load says why; the bounds on its file's bytes and chunks keep its decoding within a
// second; the largest file of the largest picture, and a file of exactly the bound, still load.
TEST(ImageFile, APictureThatDoesNotLoadSaysWhy)
{
    const std::string pipe = TempPath("why-pipe.png");
    std::remove(pipe.c_str());
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    const std::string folder = TempPath("why-folder.png");
    mkdir(folder.c_str(), 0700);
    const std::string text = TempPath("why-text.png");
    WriteFile(text, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'});
    const std::vector<uint8_t> good = EncodePNG(16, 16, 3, std::vector<uint8_t>(16 * 16 * 3, 9));
    const std::string cut = TempPath("why-cut.png");
    WriteFile(cut, std::vector<uint8_t>(good.begin(), good.end() - 20));
    // Past the file bound, with a PNG's signature: never read, so a sparse file serves.
    const std::string large = TempPath("why-large.png");
    WriteFile(large, std::vector<uint8_t>(good.begin(), good.begin() + 8));
    ASSERT_EQ(0, truncate(large.c_str(), static_cast<off_t>(kNativeImageMaxFileBytes + 1)));
    // The signature, the header, the data and the end make three chunks with the empty ones.
    const std::string mostChunks = TempPath("why-most-chunks.png");
    WriteFile(mostChunks, EmptyChunksPNG(kNativeImageMaxChunks - 3));
    const std::string moreChunks = TempPath("why-more-chunks.png");
    WriteFile(moreChunks, EmptyChunksPNG(kNativeImageMaxChunks - 2));
    // The largest file of the largest picture.
    const std::vector<uint8_t> largest = StoredNoisePNG(4096);
    ASSERT_LE(static_cast<int64_t>(largest.size()), kNativeImageMaxFileBytes);
    const std::string largestPath = TempPath("why-largest.png");
    WriteFile(largestPath, largest);
    const std::vector<uint8_t> padded = StoredNoisePNG(16, kNativeImageMaxFileBytes);
    ASSERT_EQ(kNativeImageMaxFileBytes, static_cast<int64_t>(padded.size()));
    const std::string atBound = TempPath("why-at-bound.png");
    WriteFile(atBound, padded);
    // Headers past the pixel bound, by a row and by a side longer than a picture's: refused before any decoding.
    const std::string morePixels = TempPath("why-more-pixels.png");
    WriteFile(morePixels, PNGTelling(4096, 4097));
    const std::string longerSide = TempPath("why-longer-side.png");
    WriteFile(longerSide, PNGTelling(kNativeImageMaxDimension + 1, 1));
    const struct
    {
        std::string path;
        // Null when it loads.
        const char* why;
    } cases[] = {
        {TempPath("why-missing.png"), "cannot be opened"},
        {pipe, "not a regular file"},
        {folder, "not a regular file"},
        {text, "not a PNG file"},
        {cut, "a damaged or cut short PNG file"},
        {large, "larger than a picture file may be"},
        {mostChunks, nullptr},
        {moreChunks, "more chunks than a picture file may have"},
        {largestPath, nullptr},
        {atBound, nullptr},
        {morePixels, "the picture has more pixels than a picture may have"},
        {longerSide, "the picture has more pixels than a picture may have"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const char* why = "not told";
        NativeImageRef image = LoadImageFile(c.path.c_str(), Morvik::Core::CStopCheck::ReadWhole(), &why);
        EXPECT_EQ(c.why == nullptr, image != nullptr) << why;
        if (image) {
            NativeImageRelease(image);
        } else if (c.why) {
            EXPECT_STREQ(c.why, why);
        }
    }
    std::remove(pipe.c_str());
    rmdir(folder.c_str());
}

// picture with count empty ancillary chunks put in before the chunk at the offset where.
std::vector<uint8_t> WithEmptyChunks(const std::vector<uint8_t>& picture, size_t where, int count)
{
    const uint8_t type[4] = {'e', 'm', 'P', 't'};
    const uint32_t crc = ChunkChecksum(type, 4);
    const uint8_t chunk[12]
        = {0, 0, 0, 0, 'e', 'm', 'P', 't', uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)};
    std::vector<uint8_t> bytes(picture.begin(), picture.begin() + static_cast<std::ptrdiff_t>(where));
    for (int i = 0; i < count; ++i)
        bytes.insert(bytes.end(), chunk, chunk + 12);
    bytes.insert(bytes.end(), picture.begin() + static_cast<std::ptrdiff_t>(where), picture.end());
    return bytes;
}

// Where the chunk of type begins in a PNG.
size_t ChunkAt(const std::vector<uint8_t>& bytes, const char* type)
{
    const auto found = std::search(bytes.begin(), bytes.end(), type, type + 4);
    return static_cast<size_t>(found - bytes.begin()) - 4;
}

// A picture's file is read a piece at a time and decoded a row at a time, the stop asked between them: a stop
// raised in the middle of its chunks (before or after its pixels, however empty) or of its rows ends the decoding at
// the next piece or row, with no picture.
TEST(ImageFile, AStopEndsTheDecodingAtTheNextPieceOrRow)
{
    const std::vector<uint8_t> small = EncodePNG(2, 2, 3, std::vector<uint8_t>(12, 7));
    // As many empty chunks as a picture file may have, near enough.
    const int chunks = int(kNativeImageMaxChunks) - 16;
    const int pieces = int(chunks * 12 / (64 * 1024));
    const struct
    {
        const char* phase;
        std::vector<uint8_t> bytes;
        int steps; // the pieces or rows of the phase
    } cases[] = {
        {"empty chunks before the pixels", WithEmptyChunks(small, ChunkAt(small, "IDAT"), chunks), pieces},
        {"empty chunks after the pixels", WithEmptyChunks(small, ChunkAt(small, "IEND"), chunks), pieces},
        {"rows of a tall picture", EncodePNG(1, 8192, 3, std::vector<uint8_t>(3 * 8192, 9)), 8192},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        const std::string path = TempPath("stopped.png");
        WriteFile(path, c.bytes);
        SAskCount never{INT_MAX};
        NativeImageRef image = LoadImageFile(path.c_str(), Morvik::Core::CStopCheck(SAskCount::Asked, &never));
        ASSERT_NE(nullptr, image);
        NativeImageRelease(image);
        ASSERT_GE(never.asks, c.steps);

        SAskCount stop{never.asks - c.steps / 2};
        EXPECT_EQ(nullptr, LoadImageFile(path.c_str(), Morvik::Core::CStopCheck(SAskCount::Asked, &stop)));
        EXPECT_EQ(stop.stopAt + 1, stop.asks) << "asked on after the stop";
        std::remove(path.c_str());
    }
}

TEST(ImageFile, SharedImageCountsItsShares)
{
    const std::string path = WriteSolidPNG("share.png", 3, 2, 1, 2, 3);
    std::unique_ptr<Morvik::Graphics::CSharedImage> image(
        new Morvik::Graphics::CSharedImage(LoadImageFile(path.c_str(), Morvik::Core::CStopCheck::ReadWhole())));
    NativeImageRef native = image->GetNativeHandle();
    EXPECT_EQ(1, NativeImageGetRetainCount(native));
    std::unique_ptr<Morvik::Graphics::ISharedImage> share(image->CreateShare());
    EXPECT_EQ(2, image->GetShareCount());
    EXPECT_EQ(2, share->GetShareCount());
    EXPECT_EQ(native, share->GetNativeHandle());
    image.reset();
    EXPECT_EQ(1, share->GetShareCount());
    EXPECT_EQ(C2DSize(3, 2), share->GetSize());
    EXPECT_EQ(1, NativeImageGetRetainCount(native));
}

TEST(ImageFile, NullSharedImageHasNoSize)
{
    Morvik::Graphics::CSharedImage image(nullptr);
    EXPECT_EQ(C2DSize(0, 0), image.GetSize());
    EXPECT_EQ(0, image.GetBitsPerPixel());
}

} // namespace
