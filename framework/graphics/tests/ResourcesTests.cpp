/*
 * Checks how pictures, mouse masks and cursors are shared and when they are let go. Small PNG
 * files are written to temporary paths and asked for through a resources manager, then native
 * handles, share counts, cached keys and pixel totals show whether a request decoded anew, reused
 * an entry or was refused. Much of it turns on which failures are remembered, and on Refresh:
 * false drops entries that nobody else holds, true also forgets failures and empties the cache.
 * The cursor tests follow one native handle through several copies by its retain count.
 */
#include <cstdio>
#include <memory>

#include "framework/graphics/CResourcesManager.h"
#include "framework/graphics/ImageFunctions.h"
#include "framework/graphics/tests/GraphicsTestSupport.h"

namespace {

using namespace GraphicsTest;
using Morvik::Graphics::CGraphicResourcesManager;
using Morvik::Graphics::ISharedBitmap;
using Morvik::Graphics::ISharedImage;
using Morvik::GUI::CCursor;
using Morvik::GUI::CResourcesManager;
using Morvik::GUI::ICursor;

// The pictures of these tests load whole.
const Morvik::Core::CStopCheck kWhole = Morvik::Core::CStopCheck::ReadWhole();

TEST(GraphicResources, PictureIsLoadedOnceAndShared)
{
    const std::string path = WriteSolidPNG("res-a.png", 4, 4, 10, 20, 30);
    CGraphicResourcesManager manager;
    std::unique_ptr<ISharedImage> first(manager.GetImage(path.c_str(), kWhole));
    std::unique_ptr<ISharedImage> second(manager.GetImage(path.c_str(), kWhole));
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first->GetNativeHandle(), second->GetNativeHandle());
    // One share belongs to the cache and two to the images returned here.
    EXPECT_EQ(3, first->GetShareCount());
    EXPECT_EQ(nullptr, manager.GetImage("", kWhole));
    EXPECT_EQ(nullptr, manager.GetImage(nullptr, kWhole));
}

// A picture whose decoding a stop cut short is no failure of its file's: not remembered, it loads next time, alone
// and with a mask.
TEST(GraphicResources, AStoppedLoadIsNotRememberedAsAFailure)
{
    const std::string picture = WriteSolidPNG("res-stopped.png", 2, 2, 1, 1, 1);
    const std::string mask = WriteSolidPNG("res-stopped-mask.png", 2, 2, 255, 255, 255);
    // The callback answers true whenever it is asked, so the load is told to stop at its first
    // check.
    const Morvik::Core::CStopCheck stop([](void*) { return true; }, nullptr);
    CGraphicResourcesManager manager;
    EXPECT_EQ(nullptr, manager.GetImage(picture.c_str(), stop));
    EXPECT_EQ(nullptr, manager.GetImage(picture.c_str(), mask.c_str(), stop));
    // A remembered failure would count as cached, as the next test shows, so false here means the
    // stop left no entry behind.
    EXPECT_FALSE(manager.IsImageCached(picture));
    std::unique_ptr<ISharedImage> masked(manager.GetImage(picture.c_str(), mask.c_str(), kWhole));
    EXPECT_NE(nullptr, masked);
    std::unique_ptr<ISharedImage> plain(manager.GetImage(picture.c_str(), kWhole));
    EXPECT_NE(nullptr, plain);
}

TEST(GraphicResources, FailureIsRememberedUntilReleasingAll)
{
    const std::string path = TempPath("res-late.png");
    // A file left by an earlier run would make the first load succeed, so it is removed first.
    std::remove(path.c_str());
    CGraphicResourcesManager manager;
    EXPECT_EQ(nullptr, manager.GetImage(path.c_str(), kWhole));
    WriteSolidPNG("res-late.png", 2, 2, 1, 1, 1);
    // The file exists by now, but the remembered failure answers without trying it again.
    EXPECT_EQ(nullptr, manager.GetImage(path.c_str(), kWhole));
    // A plain refresh keeps the failure entry, which is why the path still counts as cached and
    // the next request still returns null.
    manager.Refresh(false);
    EXPECT_TRUE(manager.IsImageCached(path));
    EXPECT_EQ(nullptr, manager.GetImage(path.c_str(), kWhole));
    manager.Refresh(true);
    std::unique_ptr<ISharedImage> image(manager.GetImage(path.c_str(), kWhole));
    EXPECT_NE(nullptr, image);
}

TEST(GraphicResources, MaskedPicturesAreCachedUnderTheComposedKey)
{
    const std::string picture = WriteSolidPNG("res-pic.png", 2, 2, 200, 100, 50);
    const std::string mask = WriteSolidPNG("res-mask.png", 2, 2, 128, 128, 128);
    const std::string missing = TempPath("res-missing-mask.png");
    CGraphicResourcesManager manager;
    std::unique_ptr<ISharedImage> plain(manager.GetImage(picture.c_str(), "", kWhole));
    ASSERT_NE(nullptr, plain);
    // A mask that cannot be loaded leaves the plain picture in use. The failure is remembered
    // under the mask's own path, and no composed entry is made for the pair.
    std::unique_ptr<ISharedImage> unmasked(manager.GetImage(picture.c_str(), missing.c_str(), kWhole));
    EXPECT_EQ(plain->GetNativeHandle(), unmasked->GetNativeHandle());
    EXPECT_FALSE(manager.IsImageCached(picture + "<+>" + missing));
    EXPECT_TRUE(manager.IsImageCached(missing));
    std::unique_ptr<ISharedImage> masked(manager.GetImage(picture.c_str(), mask.c_str(), kWhole));
    ASSERT_NE(nullptr, masked);
    EXPECT_TRUE(manager.IsImageCached(picture + "<+>" + mask));
    // Read as a little-endian word, the bytes B, G, R, A put alpha on top. The gray level 128 of
    // the mask must arrive there as alpha 128.
    const uint32_t word = reinterpret_cast<const uint32_t*>(NativeImageGetBGRA(masked->GetNativeHandle()))[0];
    EXPECT_EQ(128u, word >> 24);
    std::unique_ptr<ISharedImage> again(manager.GetComposedImage(picture.c_str(), mask.c_str(), kWhole));
    EXPECT_EQ(masked->GetNativeHandle(), again->GetNativeHandle());
}

TEST(GraphicResources, MouseMaskIsBlackWhereThePictureIsTransparent)
{
    // Two pixels side by side: an opaque white one, then a fully transparent one.
    std::vector<uint8_t> pixels = {255, 255, 255, 255, 0, 0, 0, 0};
    const std::string path = WritePNG("res-hit.png", 2, 1, 4, pixels);
    CGraphicResourcesManager manager;
    std::unique_ptr<ISharedBitmap> bitmap(manager.GetBitmap(path.c_str(), kWhole));
    ASSERT_NE(nullptr, bitmap);
    EXPECT_EQ(8, bitmap->GetBitsPerPixel());
    EXPECT_EQ(255, Morvik::Graphics::GetBitmapPixel(*bitmap, C2DPoint(0, 0)).r);
    EXPECT_EQ(0, Morvik::Graphics::GetBitmapPixel(*bitmap, C2DPoint(1, 0)).r);
    // Asking by the other method must give the mask already made, not a second bitmap.
    std::unique_ptr<ISharedBitmap> cached(manager.GetMaskBitmap(path.c_str(), kWhole));
    EXPECT_EQ(bitmap->GetNativeHandle(), cached->GetNativeHandle());
    EXPECT_EQ(nullptr, manager.GetBitmap(TempPath("res-none.png").c_str(), kWhole));
}

TEST(GraphicResources, RefreshReleasesWhatOnlyTheCacheHolds)
{
    const std::string a = WriteSolidPNG("res-ra.png", 2, 2, 1, 2, 3);
    const std::string b = WriteSolidPNG("res-rb.png", 2, 2, 3, 2, 1);
    CGraphicResourcesManager manager;
    // Deleting the returned image at once leaves the cache as its sole holder, so the refresh
    // below may release it.
    delete manager.GetImage(a.c_str(), kWhole);
    std::unique_ptr<ISharedImage> held(manager.GetImage(b.c_str(), kWhole));
    manager.Refresh(false);
    EXPECT_FALSE(manager.IsImageCached(a));
    EXPECT_TRUE(manager.IsImageCached(b));
    EXPECT_EQ(2, held->GetShareCount());
}

TEST(GraphicResources, PicturesPastThePixelBudgetDoNotLoadUntilMemoryIsGivenBack)
{
    const std::string first = WriteSolidPNG("res-budget-1.png", 8, 8, 1, 2, 3);
    const std::string second = WriteSolidPNG("res-budget-2.png", 8, 8, 4, 5, 6);
    // The budget counts pixels: the first picture takes 8 * 8 = 64 of 100, and another 64 would
    // make 128. The mouse mask of the first picture is refused for the same reason, as its pixels
    // count too.
    CGraphicResourcesManager manager(100);
    std::unique_ptr<ISharedImage> held(manager.GetImage(first.c_str(), kWhole));
    ASSERT_NE(nullptr, held);
    EXPECT_EQ(64, manager.GetCachedPixels());
    EXPECT_EQ(nullptr, manager.GetImage(second.c_str(), kWhole));
    EXPECT_EQ(nullptr, manager.GetBitmap(first.c_str(), kWhole));
    // Being over budget is not kept as a failure. That is what lets the same path load after the
    // refresh has freed the first picture.
    EXPECT_FALSE(manager.IsImageCached(second));
    held.reset();
    manager.Refresh(false);
    EXPECT_EQ(0, manager.GetCachedPixels());
    std::unique_ptr<ISharedImage> later(manager.GetImage(second.c_str(), kWhole));
    EXPECT_NE(nullptr, later);
    // The image in later is still held here, yet the cache drops its entry and stops counting its
    // pixels.
    manager.Refresh(true);
    EXPECT_EQ(0, manager.GetCachedPixels());
}

// Why a picture the cache cannot hold does not load: one within a picture's bounds that would pass the cache's
// pixels says the memory is full; one whose header is past a picture's bounds says that, whatever the cache holds.
TEST(GraphicResources, APicturePastThePixelBoundSaysSoNotThatMemoryIsFull)
{
    // The first picture has 16 * 16 = 256 pixels, too many for the budget of 100 set below. The
    // others are refused for their own size: one by its pixel count, the other by a single side,
    // though it is just one row high.
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* why;
    } cases[] = {
        {"res-why-full.png", EncodePNG(16, 16, 3, std::vector<uint8_t>(16 * 16 * 3, 5)),
            "the pictures held take all the memory pictures may have"},
        {"res-why-pixels.png", PNGTelling(4096, 4097), "the picture has more pixels than a picture may have"},
        {"res-why-side.png", PNGTelling(kNativeImageMaxDimension + 1, 1),
            "the picture has more pixels than a picture may have"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = TempPath(c.name);
        WriteFile(path, c.bytes);
        CGraphicResourcesManager manager(100);
        EXPECT_EQ(nullptr, manager.GetImage(path.c_str(), kWhole));
        const char* why = manager.GetFailure(path.c_str());
        // A missing reason is replaced by text, so the mismatch reads clearly in the output.
        EXPECT_STREQ(c.why, why ? why : "not told");
    }
}

// One file is decoded and cached once however a skin names it: by other spellings of its path or by
// hard links. A picture whose header says it cannot fit the budget is not decoded at all.
TEST(GraphicResources, OneFileIsOneEntryHoweverItIsNamed)
{
    const std::string picture = WriteSolidPNG("res-one.png", 4, 4, 9, 8, 7);
    const std::string folder = picture.substr(0, picture.rfind('/'));
    // link and symlink fail when the new name already exists, so these names must be free before
    // the test runs.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(0, link(picture.c_str(), TempPath("res-one-link" + std::to_string(i) + ".png").c_str()));
    ASSERT_EQ(0, symlink(picture.c_str(), TempPath("res-one-symlink.png").c_str()));
    // The last spelling climbs out of the folder and back in: for a folder /a/b it is
    // /a/b/../b/res-one.png.
    const struct
    {
        const char* what;
        std::vector<std::string> names;
    } cases[] = {
        {"spellings",
            {picture, folder + "/./res-one.png", folder + "/././res-one.png", folder + "//res-one.png",
                folder + "/../" + folder.substr(folder.rfind('/') + 1) + "/res-one.png"}},
        {"hard links",
            {picture, TempPath("res-one-link0.png"), TempPath("res-one-link1.png"), TempPath("res-one-link2.png")}},
        {"a symbolic link", {picture, TempPath("res-one-symlink.png")}},
    };
    for (const auto& c : cases) {
        // A fresh manager for each group keeps the pixel totals of one group out of the next.
        CGraphicResourcesManager manager;
        std::vector<std::unique_ptr<ISharedImage>> images;
        std::vector<std::unique_ptr<ISharedBitmap>> masks;
        for (const std::string& name : c.names) {
            images.emplace_back(manager.GetImage(name.c_str(), kWhole));
            ASSERT_NE(nullptr, images.back()) << c.what << " " << name;
            EXPECT_EQ(images.front()->GetNativeHandle(), images.back()->GetNativeHandle()) << c.what << " " << name;
            masks.emplace_back(manager.GetBitmap(name.c_str(), kWhole));
            EXPECT_EQ(masks.front()->GetNativeHandle(), masks.back()->GetNativeHandle()) << c.what << " " << name;
            std::unique_ptr<ISharedImage> masked(manager.GetImage(name.c_str(), c.names.front().c_str(), kWhole));
            // The picture was asked for by name with the first name as its mask, yet the key is
            // looked up the other way round. Both orders find the entry because all the names
            // stand for one file.
            EXPECT_TRUE(manager.IsImageCached(c.names.front() + "<+>" + name)) << c.what << " " << name;
        }
        // One picture, one mouse mask and one masked picture.
        EXPECT_EQ(3 * 16, manager.GetCachedPixels()) << c.what;
        // The entries can go only once the test's own copies are gone; the masked images were
        // already freed at the end of each loop turn.
        images.clear();
        masks.clear();
        manager.Refresh(false);
        EXPECT_EQ(0, manager.GetCachedPixels()) << c.what;
        for (const std::string& name : c.names)
            EXPECT_FALSE(manager.IsImageCached(name)) << c.what << " " << name;
    }

    // A header of 16 x 16 over a body that does not decode: refused by its size, not remembered as a
    // failure (a decoded one would be).
    std::vector<uint8_t> bytes = EncodePNG(16, 16, 3, std::vector<uint8_t>(16 * 16 * 3, 1));
    // A PNG signature takes 8 bytes and the header chunk 25, so 40 bytes keep the stated size
    // whole and cut the file off right after it.
    bytes.resize(40);
    const std::string large = TempPath("res-large-header.png");
    WriteFile(large, bytes);
    // 256 pixels exceed 100, so the header alone decides and nothing is remembered.
    CGraphicResourcesManager small(100);
    EXPECT_EQ(nullptr, small.GetImage(large.c_str(), kWhole));
    EXPECT_FALSE(small.IsImageCached(large));
    // A budget of 1000 admits the size, so decoding is tried, fails on the cut body and is
    // remembered as a failure.
    CGraphicResourcesManager roomy(1000);
    EXPECT_EQ(nullptr, roomy.GetImage(large.c_str(), kWhole));
    EXPECT_TRUE(roomy.IsImageCached(large));
}

TEST(Cursor, HandleGoesWithTheLastCopy)
{
    NativeCursorRef handle = NativeCursorCreateSystem(kNativeCursorIBeam);
    // The extra retain belongs to the test. It keeps the handle valid for counting after the last
    // cursor copy has gone.
    NativeCursorRetain(handle);
    std::unique_ptr<CCursor> first(new CCursor(handle));
    std::unique_ptr<ICursor> a(first->Clone()), b(first->Clone()), c(first->Clone());
    EXPECT_EQ(4, first->GetShareCount());
    first.reset();
    a.reset();
    b.reset();
    // Three of the four copies are gone and the count is still 2, one for the test and one for the
    // remaining copy: copies share a single retain instead of taking one each.
    EXPECT_EQ(2, NativeCursorGetRetainCount(handle));
    c.reset();
    EXPECT_EQ(1, NativeCursorGetRetainCount(handle));
    NativeCursorRelease(handle);
}

TEST(Cursor, SetNativeHandleLeavesOtherCopies)
{
    CCursor cursor(NativeCursorCreateSystem(kNativeCursorArrow));
    std::unique_ptr<ICursor> copy(cursor.Clone());
    NativeCursorRef old = cursor.GetNativeHandle();
    // The new handle replaces the old one in this object alone. The copy still holds the old
    // handle, so comparing against it below is valid.
    cursor.SetNativeHandle(NativeCursorCreateSystem(kNativeCursorOpenHand));
    EXPECT_EQ(old, copy->GetNativeHandle());
    EXPECT_EQ(kNativeCursorOpenHand, NativeCursorGetKind(cursor.GetNativeHandle()));
    // A cursor may hold no handle at all, and cloning it must give another empty one.
    CCursor none(nullptr);
    std::unique_ptr<ICursor> noneCopy(none.Clone());
    EXPECT_EQ(nullptr, noneCopy->GetNativeHandle());
}

TEST(ResourcesManager, SystemCursorsByKind)
{
    CResourcesManager* manager = CResourcesManager::GetInstance();
    EXPECT_EQ(manager, CResourcesManager::GetInstance());
    // Kinds 3, 14 and -1 have no cursor of their own here and fall back to the arrow, so an
    // unknown kind still yields a usable cursor rather than null.
    const struct
    {
        int kind;
        NativeCursorKind native;
    } cases[] = {{0, kNativeCursorArrow}, {1, kNativeCursorPointingHand}, {2, kNativeCursorCrosshair},
        {3, kNativeCursorArrow}, {6, kNativeCursorResizeLeftRight}, {7, kNativeCursorResizeUpDown},
        {10, kNativeCursorOperationNotAllowed}, {12, kNativeCursorIBeam}, {13, kNativeCursorOpenHand},
        {14, kNativeCursorArrow}, {-1, kNativeCursorArrow}};
    for (const auto& c : cases) {
        // The caller owns the cursor it gets, hence the unique_ptr.
        std::unique_ptr<CCursor> cursor(manager->CreateSystemCursor(c.kind));
        ASSERT_NE(nullptr, cursor);
        EXPECT_EQ(c.native, NativeCursorGetKind(cursor->GetNativeHandle())) << c.kind;
    }
    EXPECT_EQ(nullptr, manager->CreateCursor("anything"));
    EXPECT_EQ(&Morvik::Graphics::CFontManager::GetInstance(), &manager->GetFontManager());
    manager->Refresh(false);
}

} // namespace
