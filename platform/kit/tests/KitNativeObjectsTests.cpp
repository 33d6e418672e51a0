#include "KitTestSupport.h"

#include "platform/nativegraphics/NativeCursor.h"
#include "platform/nativegraphics/NativeFont.h"
#include "platform/nativegraphics/TBoundedCache.h"

#include <vector>

namespace {

using namespace KitTest;

using KitNativeObjects = KitWindowTest;

// Handles of one kind of native object and the kit's objects over them.
template <class Ref>
struct SNativeKind
{
    Ref (*make)(int index);
    id (*objectFor)(Ref);
    int32_t (*retainCount)(Ref);
    void (*release)(Ref);
};

NativeFontRef MakeFont(int index)
{
    return NativeFontCreateWithName("DejaVu Sans", 10.0 + index);
}

NativeCursorRef MakeCursor(int)
{
    return NativeCursorCreateSystem(kNativeCursorIBeam);
}

const SNativeKind<NativeFontRef> kFonts{MakeFont, FontObjectFor, NativeFontGetRetainCount, NativeFontRelease};
const SNativeKind<NativeCursorRef> kCursors{
    MakeCursor, CursorObjectFor, NativeCursorGetRetainCount, NativeCursorRelease};

// The object of a handle is made once and holds the handle until objects for as many other
// handles as the kit keeps have been asked for.
template <class Ref>
void ExpectTheRecentObjectsKept(const SNativeKind<Ref>& kind)
{
    const Ref first = kind.make(0);
    const id object = kind.objectFor(first);
    EXPECT_EQ(object, kind.objectFor(first));
    EXPECT_EQ(2, kind.retainCount(first)); // ours and the object's
    std::vector<Ref> others;
    for (size_t i = 1; i <= Platform::kNativeObjectsKept; ++i) {
        others.push_back(kind.make(static_cast<int>(i)));
        kind.objectFor(others.back());
    }
    EXPECT_EQ(1, kind.retainCount(first));
    EXPECT_EQ(2, kind.retainCount(others.front()));
    kind.release(first);
    for (const Ref other : others)
        kind.release(other);
}

// Asking for a kept object again makes it the most recently used: once objects for as many other handles as the
// kit keeps have been asked for around that, the oldest of the others goes, not it.
template <class Ref>
void ExpectAnObjectAskedForAgainKept(const SNativeKind<Ref>& kind)
{
    const Ref first = kind.make(0);
    const id object = kind.objectFor(first);
    std::vector<Ref> others;
    const auto askForAnother = [&] {
        others.push_back(kind.make(static_cast<int>(others.size() + 1)));
        kind.objectFor(others.back());
    };
    for (size_t i = 1; i < Platform::kNativeObjectsKept; ++i)
        askForAnother();
    EXPECT_EQ(object, kind.objectFor(first));
    askForAnother();
    EXPECT_EQ(2, kind.retainCount(first)); // ours and the object's
    EXPECT_EQ(1, kind.retainCount(others.front()));
    EXPECT_EQ(2, kind.retainCount(others.back()));
    kind.release(first);
    for (const Ref other : others)
        kind.release(other);
}

TEST_F(KitNativeObjects, FontObjectsOfTheRecentFontsAreKept)
{
    ExpectTheRecentObjectsKept(kFonts);
}

TEST_F(KitNativeObjects, CursorObjectsOfTheRecentHandlesAreKept)
{
    ExpectTheRecentObjectsKept(kCursors);
}

TEST_F(KitNativeObjects, AFontObjectAskedForAgainIsKeptAsTheMostRecent)
{
    ExpectAnObjectAskedForAgainKept(kFonts);
}

TEST_F(KitNativeObjects, ACursorObjectAskedForAgainIsKeptAsTheMostRecent)
{
    ExpectAnObjectAskedForAgainKept(kCursors);
}

TEST_F(KitNativeObjects, TheCurrentCursorStaysWhenItsObjectLeavesTheCache)
{
    const NativeCursorRef hand = NativeCursorCreateSystem(kNativeCursorOpenHand);
    objc_msgSend(CursorObjectFor(hand), Selector("set"));
    for (size_t i = 0; i < Platform::kNativeObjectsKept; ++i) {
        const NativeCursorRef other = MakeCursor(0);
        CursorObjectFor(other);
        NativeCursorRelease(other);
    }
    const id current = objc_msgSendClass<id>(KitClass("NSCursor"), Selector("currentCursor"));
    EXPECT_EQ(hand, NativeCursorOf(current));
    EXPECT_EQ(3, NativeCursorGetRetainCount(hand)); // ours, the desktop's and the current object's
    D::Desktop::Get().Reset();
    NativeCursorRelease(hand);
}

} // namespace
