#include <cmath>
#include <functional>
#include <malloc.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/graphics/CFont.h"
#include "framework/graphics/CFontManager.h"
#include "framework/graphics/CSharedFont.h"
#include "framework/graphics/Fonts.h"
#include "framework/graphics/tests/GraphicsTestSupport.h"

namespace {

using namespace GraphicsTest;
using Morvik::Graphics::CFont;
using Morvik::Graphics::CFontDescription;
using Morvik::Graphics::CFontManager;
using Morvik::Graphics::CSharedFont;

// A description with its change event counted.
class CWatchedDescription : public CFontDescription
{
public:
    CWatchedDescription() { GetChangeEventProvider().AddListener(changes); }
    ~CWatchedDescription() override { GetChangeEventProvider().RemoveListener(&changes); }
    CCounter changes;
};

TEST(FontDescription, DefaultsAndChangeEvents)
{
    CWatchedDescription d;
    EXPECT_STREQ("", d.GetFaceName());
    EXPECT_EQ(1, d.GetQuality());
    EXPECT_EQ(400, d.GetWeight());
    d.SetWeight(400);
    d.SetFaceName("");
    d.SetFaceName(nullptr);
    d.SetEscapement(0.0f);
    d.SetEscapement(NAN);
    EXPECT_EQ(0, d.changes.count);
    d.SetFaceName("DejaVu Sans");
    d.SetHeight(12);
    d.SetEscapement(45.0f);
    EXPECT_EQ(3, d.changes.count);
}

TEST(FontDescription, AssignIgnoresDifferencesOutsideTheIdentity)
{
    CWatchedDescription target;
    CFontDescription source;
    source.SetUnderline(true);
    source.SetQuality(3);
    target.Assign(source);
    EXPECT_FALSE(target.IsUnderline());
    EXPECT_EQ(0, target.changes.count);
    source.SetHeight(20);
    target.Assign(source);
    EXPECT_TRUE(target.IsUnderline());
    EXPECT_EQ(20, target.GetHeight());
    EXPECT_EQ(1, target.changes.count);
}

TEST(Font, HeightInPixelsBecomesPoints)
{
    CFontDescription d;
    d.SetFaceName("DejaVu Sans");
    d.SetHeight(16);
    CFont font(d);
    EXPECT_DOUBLE_EQ(12.0, NativeFontGetSize(font.GetNativeFont()));
    CFont filled(NativeFontCreateWithName("DejaVu Sans", 12.0));
    EXPECT_EQ(16, filled.GetHeight());
    EXPECT_STREQ("DejaVu Sans", filled.GetFaceName());
    EXPECT_EQ(2, filled.GetQuality());
}

struct CWeightCase
{
    int weight;
    bool bold;
};

void PrintTo(const CWeightCase& c, std::ostream* os)
{
    *os << "weight " << c.weight;
}

class FontWeight : public testing::TestWithParam<CWeightCase>
{
};

TEST_P(FontWeight, OnlySevenHundredIsBold)
{
    CFont font;
    font.SetFaceName("DejaVu Sans");
    font.SetHeight(12);
    font.SetWeight(GetParam().weight);
    EXPECT_EQ(GetParam().bold, (NativeFontGetSymbolicTraits(font.GetNativeFont()) & kNativeFontBoldTrait) != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Weights, FontWeight, testing::Values(CWeightCase{600, false}, CWeightCase{700, true}, CWeightCase{800, false}));

TEST(Font, UnknownOrEmptyFaceFallsBackToAMatch)
{
    for (const char* face : {"", "No Such Face At All"}) {
        CFont font;
        font.SetFaceName(face);
        font.SetHeight(14);
        EXPECT_NE(nullptr, font.GetNativeFont()) << face;
    }
}

TEST(Font, NativeFontIsRemadeAfterAChangeOnly)
{
    CFont font;
    font.SetHeight(14);
    NativeFontRef first = font.GetNativeFont();
    EXPECT_EQ(first, font.GetNativeFont());
    font.SetHeight(15);
    EXPECT_NE(nullptr, font.GetNativeFont());
    EXPECT_DOUBLE_EQ(15 * 0.75, NativeFontGetSize(font.GetNativeFont()));
}

TEST(Font, NullNativeFontResetsTheDescription)
{
    CFont font;
    font.SetFaceName("DejaVu Sans");
    font.SetWeight(700);
    font.SetNativeFont(nullptr);
    EXPECT_EQ(400, font.GetWeight());
    EXPECT_EQ(1, font.GetQuality());
    EXPECT_STREQ("", font.GetFaceName());
    EXPECT_EQ(nullptr, font.GetNativeFont());
}

// A description of DejaVu Sans of that height.
CFontDescription DejaVu(int height)
{
    CFontDescription d;
    d.SetFaceName("DejaVu Sans");
    d.SetHeight(height);
    return d;
}

// The font the manager matched for d, retained for the caller, after its only holder went.
NativeFontRef MatchedAndLetGo(CFontManager& manager, const CFontDescription& d)
{
    CSharedFont holder(manager, d);
    return NativeFontRetain(holder.GetNativeFont());
}

TEST(FontManager, SameIdentitySharesOneEntry)
{
    CFontManager manager;
    CFontDescription d;
    d.SetFaceName("DejaVu Sans");
    d.SetHeight(18);
    {
        CSharedFont a(manager, d);
        d.SetUnderline(true);
        CSharedFont b(manager, d);
        EXPECT_EQ(a.GetNativeFont(), b.GetNativeFont());
        EXPECT_EQ(1, manager.GetEntriesCount());
        EXPECT_EQ(2, manager.GetReferenceCount(d));
    }
    EXPECT_EQ(0, manager.GetEntriesCount());
}

// Descriptions equal in identity find the one entry whatever else differs: the hash reads only what the
// identity compares.
TEST(FontManager, EveryFieldOutsideTheIdentityFindsTheSameEntry)
{
    const std::vector<std::pair<const char*, std::function<void(CFontDescription&)>>> outside = {
        {"width", [](CFontDescription& d) { d.SetWidth(7); }},
        {"quality", [](CFontDescription& d) { d.SetQuality(3); }},
        {"underline", [](CFontDescription& d) { d.SetUnderline(true); }},
        {"strike-out", [](CFontDescription& d) { d.SetStrikeOut(true); }},
    };
    for (const auto& change : outside) {
        SCOPED_TRACE(change.first);
        CFontManager manager;
        CFontDescription d = DejaVu(18);
        CSharedFont a(manager, d);
        change.second(d);
        CSharedFont b(manager, d);
        EXPECT_EQ(a.GetNativeFont(), b.GetNativeFont());
        EXPECT_EQ(1, manager.GetEntriesCount());
        EXPECT_EQ(2, manager.GetReferenceCount(d));
    }
}

TEST(FontManager, RecentlyMatchedFontsOutliveTheirHoldersUpToABound)
{
    CFontManager manager;
    const CFontDescription d = DejaVu(18);
    const NativeFontRef matched = MatchedAndLetGo(manager, d);
    EXPECT_EQ(0, manager.GetEntriesCount());
    EXPECT_EQ(2, NativeFontGetRetainCount(matched)); // ours and the manager's
    {
        CSharedFont again(manager, d);
        EXPECT_EQ(matched, again.GetNativeFont()); // not matched again
    }
    // Every other size asked for once pushes the oldest kept font out.
    CFontDescription other(d);
    for (int height = 100; height < 100 + static_cast<int>(Platform::kNativeObjectsKept); ++height) {
        other.SetHeight(height);
        CSharedFont font(manager, other);
        font.GetNativeFont();
    }
    EXPECT_EQ(static_cast<int>(Platform::kNativeObjectsKept), manager.GetKeptCount());
    EXPECT_EQ(1, NativeFontGetRetainCount(matched));
    {
        CSharedFont later(manager, d);
        EXPECT_NE(matched, later.GetNativeFont());
    }
    NativeFontRelease(matched);
}

// The kept fonts are found by identity: a description that differs only outside it (underline) finds the
// font kept for the other, and the bound pushes out the least recently used font, not the oldest.
TEST(FontManager, KeptFontsAreSharedByIdentityAndTheRecentlyUsedStay)
{
    CFontManager manager;
    const CFontDescription d = DejaVu(18);
    const NativeFontRef matched = MatchedAndLetGo(manager, d);
    CFontDescription underlined(d);
    underlined.SetUnderline(true);
    {
        CSharedFont again(manager, underlined);
        EXPECT_EQ(matched, again.GetNativeFont());
    }
    EXPECT_EQ(1, manager.GetKeptCount());
    // As many other sizes as are kept, the first font used again half way.
    CFontDescription other(d);
    for (int i = 0; i < static_cast<int>(Platform::kNativeObjectsKept); ++i) {
        other.SetHeight(100 + i);
        CSharedFont font(manager, other);
        font.GetNativeFont();
        if (i == static_cast<int>(Platform::kNativeObjectsKept) / 2) {
            CSharedFont used(manager, d);
            EXPECT_EQ(matched, used.GetNativeFont());
        }
    }
    {
        CSharedFont later(manager, d);
        EXPECT_EQ(matched, later.GetNativeFont()) << "used recently: still kept";
    }
    NativeFontRelease(matched);
}

TEST(NativeFont, SizesPastTheLargestAreNotMade)
{
    for (const double size : {1.0, 13.0, kNativeFontMaxSize}) {
        NativeFontRef font = NativeFontCreateWithName("DejaVu Sans", size);
        EXPECT_NE(nullptr, font) << size;
        if (font)
            NativeFontRelease(font);
    }
    for (const double size : {0.0, -1.0, kNativeFontMaxSize + 1.0, 2147483647.0})
        EXPECT_EQ(nullptr, NativeFontCreateWithName("DejaVu Sans", size)) << size;
}

// A skin's texts in thousands of sizes hold a font of each size at once: a font holds no measuring state of
// its own (a scaled font with its glyphs, kilobytes a size, where page faults made a skin's 16,384 sizes cost
// most of its opening), so what they hold together grows by little more than the fonts themselves.
TEST(NativeFont, FontsOfManySizesHeldAtOnceHoldLittleEach)
{
    constexpr int kSizes = 8192;
    std::vector<NativeFontRef> fonts;
    fonts.reserve(kSizes);
    const size_t before = mallinfo2().uordblks;
    for (int size = 1; size <= kSizes; ++size) {
        fonts.push_back(NativeFontCreateWithName("DejaVu Sans", size));
        double width = 0.0, ascent = 0.0, descent = 0.0;
        ASSERT_TRUE(NativeFontMeasureLine(fonts.back(), "x", &width, &ascent, &descent)) << size;
        ASSERT_GT(width, 0.0) << size;
    }
    const size_t held = mallinfo2().uordblks - before;
    for (NativeFontRef font : fonts)
        NativeFontRelease(font);
    EXPECT_LT(held / kSizes, 768u);
}

// The family of the face a font of that family name gets.
std::string FamilyFor(const std::string& family)
{
    NativeFontRef font = NativeFontCreateWithName(family.c_str(), 12.0);
    const std::string matched = NativeFontGetFamilyName(font);
    NativeFontRelease(font);
    return matched;
}

// Each family that is not installed costs a match of its name once, for a bounded number of them: a skin of
// fifty thousand made-up faces then takes the default face for the rest. Installed families are never
// counted, whatever their spelling, nor are names matched before.
TEST(NativeFont, FamiliesNotInstalledAreMatchedOnceEachUpToABound)
{
    const std::string fallback = FamilyFor("");
    ASSERT_EQ("DejaVu Sans", fallback);
    EXPECT_EQ("DejaVu Sans Mono", FamilyFor("monospace"));
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(fallback, FamilyFor("No Such Face " + std::to_string(i))) << i;
    const struct
    {
        const char* family;
        const char* matched;
    } cases[] = {
        {"monospace", "DejaVu Sans Mono"},
        {"serif", "DejaVu Sans"},
        {"DejaVu Serif", "DejaVu Serif"},
        {"dejavu  SERIF", "DejaVu Serif"},
        {"No Such Face 3", "DejaVu Sans"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.matched, FamilyFor(c.family)) << c.family;
}

TEST(FontManager, AFontOfNoSizeRegistersNothing)
{
    // Each holder of a size-0 font used to leave a reference and its entry behind.
    CFontManager manager;
    CFontDescription d;
    d.SetFaceName("DejaVu Sans");
    d.SetHeight(0);
    for (int i = 0; i < 3; ++i) {
        CSharedFont font(manager, d);
        EXPECT_EQ(nullptr, font.GetNativeFont());
    }
    EXPECT_EQ(0, manager.GetEntriesCount());
    EXPECT_EQ(0, manager.GetReferenceCount(d));
}

TEST(FontManager, HeightChangeMovesTheReference)
{
    CFontManager manager;
    CFontDescription d;
    d.SetHeight(10);
    CSharedFont a(manager, d), b(manager, d);
    a.GetNativeFont();
    b.GetNativeFont();
    EXPECT_EQ(2, manager.GetReferenceCount(d));
    b.SetHeight(11);
    b.GetNativeFont();
    EXPECT_EQ(1, manager.GetReferenceCount(d));
    EXPECT_EQ(1, manager.GetReferenceCount(b));
    std::unique_ptr<Morvik::Graphics::IFont> clone(b.Clone());
    clone->GetNativeFont();
    EXPECT_EQ(2, manager.GetReferenceCount(b));
    manager.ReleaseFont(CFontDescription());
}

TEST(DefaultFont, IsTheSystemFontShared)
{
    Morvik::Graphics::IFont& font = Morvik::Graphics::GetDefaultUIFont();
    EXPECT_STREQ("DejaVu Sans", font.GetFaceName());
    EXPECT_EQ(17, font.GetHeight());
    EXPECT_NE(nullptr, font.GetNativeFont());
    EXPECT_EQ(&font, &Morvik::Graphics::GetDefaultUIFont());
    EXPECT_FALSE(Morvik::Graphics::LoadPrivateFontFile("/any.ttf"));
    Morvik::Graphics::UnloadPrivateFontFile("/any.ttf");
}

} // namespace
