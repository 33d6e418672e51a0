/*
 * Checks how a text drawer measures, resizes, redraws and paints as its text and settings change.
 * The tests change an observable text or call a setter, then compare the drawer's size, the events
 * recorded by two listeners, or the pixels of a bitmap it drew into. The listeners are attached
 * after the drawer is built, so its first measuring is not counted.
 */
#include <memory>
#include <string>

#include "framework/foundation/core/CEventProvider.h"
#include "framework/graphics/CDIBBitmap.h"
#include "framework/graphics/CTextDrawer.h"
#include "framework/graphics/tests/GraphicsTestSupport.h"

namespace {

using namespace GraphicsTest;
using Morvik::Graphics::CColor;
using Morvik::Graphics::CTextDrawer;
using Morvik::Graphics::CTextFormat;

// An observable text.
class CText : public Morvik::Core::TIConstValue<const char*>
{
public:
    explicit CText(const char* text) : m_text(text) { }
    const char* GetValue() const override { return m_text.c_str(); }
    Morvik::Core::IEventProvider& GetValueChangedEvents() override { return m_changed; }
    void Set(const char* text)
    {
        // The new text must be in place before the notification, because listeners read it back
        // through GetValue.
        m_text = text;
        m_changed.Notify();
    }

private:
    std::string m_text;
    Morvik::Core::CEventProvider m_changed;
};

// A text source that has no text at all.
class CNullText : public Morvik::Core::TIConstValue<const char*>
{
public:
    const char* GetValue() const override { return nullptr; }
    Morvik::Core::IEventProvider& GetValueChangedEvents() override { return m_changed; }

private:
    Morvik::Core::CEventProvider m_changed;
};

TEST(TextDrawerWithoutText, MeasuresNothingAndDrawsOnlyItsBackground)
{
    CNullText text;
    CTextDrawer drawer(text);
    EXPECT_EQ(C2DSize(0, 0), drawer.GetSize());
    // Automatic sizing would keep the drawer at 0 × 0 and leave no background to look at.
    drawer.SetAutoSizeBoth(false);
    drawer.SetSize(C2DSize(4, 4));
    drawer.SetBackgroundColor(CColor(255, 0, 0));
    Morvik::Graphics::CDIBBitmap bitmap(C2DSize(4, 4), 32);
    std::unique_ptr<Morvik::Graphics::IDrawSurface> surface(bitmap.CreateDrawSurface(0));
    drawer.Draw(*surface, nullptr);
    EXPECT_EQ(0xFFFF0000u, Word(bitmap, 3, 3));
}

class TextDrawer : public testing::Test
{
protected:
    TextDrawer() : text("Some text"), drawer(text)
    {
        drawer.GetRedrawEventProvider().AddListener(redraws);
        drawer.GetSizeEventProvider().AddListener(sizes);
    }
    ~TextDrawer() override
    {
        // The recorders are declared after the drawer and so are destroyed before it; they have to
        // be detached here while both still exist.
        drawer.GetRedrawEventProvider().RemoveListener(&redraws);
        drawer.GetSizeEventProvider().RemoveListener(&sizes);
    }
    // Comes before drawer, which is built on it and observes it.
    CText text;
    CTextDrawer drawer;
    CRedrawRecorder redraws;
    CCounter sizes;
};

TEST_F(TextDrawer, NewDrawerHasTheSizeOfItsText)
{
    const C2DSize size = drawer.GetSize();
    EXPECT_GT(size.cx, 20);
    EXPECT_GT(size.cy, 8);
    EXPECT_EQ(size, drawer.MeasureText(0, nullptr));
}

TEST_F(TextDrawer, MultiLineFormatMeasuresItsLines)
{
    const C2DSize one = drawer.GetSize();
    // Both lines are the same text, so the width must stay and only the height double.
    text.Set("Some text\nSome text");
    drawer.SetTextFormat(CTextFormat(0, CTextFormat::kTop, CTextFormat::kLeft));
    EXPECT_EQ(C2DSize(one.cx, 2 * one.cy), drawer.GetSize());
}

TEST_F(TextDrawer, OnlyTheAutomaticDirectionFollowsTheText)
{
    // The width is fixed at 300 and the height is automatic, so the 5 set below lasts only until
    // the text changes.
    drawer.SetAutoSize(false, true);
    drawer.SetSize(C2DSize(300, 5));
    text.Set("Other");
    EXPECT_EQ(300, drawer.GetSize().cx);
    EXPECT_GT(drawer.GetSize().cy, 5);
}

TEST_F(TextDrawer, ColourSettersRedrawOnlyOnChange)
{
    // These are the values a new drawer already has, so none of the three calls may redraw.
    drawer.SetTextColor(CColor());
    drawer.SetBackgroundColor(CColor());
    drawer.SetTransparent(false);
    EXPECT_TRUE(redraws.rects.empty());
    drawer.SetTextColor(CColor(1, 0, 0));
    EXPECT_EQ(1u, redraws.rects.size());
    // Unlike the colours, setting an equal format does redraw, and over the drawer's whole area.
    drawer.SetTextFormat(drawer.GetTextFormat());
    EXPECT_EQ(2u, redraws.rects.size());
    EXPECT_EQ(C2DRectangle(C2DPoint(), drawer.GetSize()), redraws.rects[1]);
}

TEST_F(TextDrawer, TextChangeRedrawsAndResizesOnce)
{
    text.Set("A much longer text than before");
    EXPECT_EQ(1u, redraws.rects.size());
    EXPECT_EQ(1, sizes.count);
}

TEST_F(TextDrawer, TransparentDrawerLeavesTheBackground)
{
    drawer.SetTransparent(true);
    EXPECT_TRUE(drawer.IsTransparent());
    drawer.SetTextColor(CColor(255, 255, 255));
    Morvik::Graphics::CDIBBitmap bitmap(drawer.GetSize(), 32);
    std::unique_ptr<Morvik::Graphics::IDrawSurface> surface(bitmap.CreateDrawSurface(0));
    drawer.Draw(*surface, nullptr);
    // The corner must still be zero, while the count below proves that glyphs were drawn at all.
    EXPECT_EQ(0u, Word(bitmap, 0, 0));
    int ink = 0;
    for (int y = 0; y < drawer.GetSize().cy; ++y)
        for (int x = 0; x < drawer.GetSize().cx; ++x)
            ink += Word(bitmap, x, y) != 0;
    EXPECT_GT(ink, 20);
    drawer.SetTransparent(false);
    drawer.SetBackgroundColor(CColor(0, 0, 255));
    drawer.Draw(*surface, nullptr);
    EXPECT_EQ(0xFF0000FFu, Word(bitmap, 0, 0));
}

TEST_F(TextDrawer, EmptyTextMeasuresNothingWide)
{
    // An empty string has no width, yet HitTest accepts even a point far outside.
    text.Set("");
    EXPECT_EQ(0, drawer.GetSize().cx);
    EXPECT_TRUE(drawer.HitTest(C2DPoint(-5, 100)));
}

} // namespace
