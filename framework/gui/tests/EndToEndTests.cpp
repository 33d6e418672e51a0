/*
 * Runs light widgets, layout cells, painting and input together in one simulated window and checks
 * the result by pixels and an input log. The fixture builds the widget tree, hosts it in the
 * window's content view through an adapter, arranges it with a tree of layout cells, paints once
 * and then clears the log, so each test starts from a laid out, painted window. Tests read pixels
 * in window coordinates but move the mouse in screen coordinates, 100 further along both axes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "framework/graphics/CColorDrawer.h"
#include "framework/graphics/CSharedImage.h"
#include "framework/gui/CLightWidgetLayoutCell.h"
#include "framework/gui/lightwidgets/CBitmapLightWidget.h"
#include "framework/gui/lightwidgets/CTextLightWidget.h"
#include "testsupport/gui/LightTestSupport.h"
#include "testsupport/core/CTempFolder.h"

using namespace GuiTest;
using namespace Morvik::Layout;
using Platform::Desktop::Desktop;
using Platform::Desktop::Point;
typedef std::vector<std::string> Log;

namespace {

// Pixels are 0xAARRGGBB with full alpha. On a little-endian machine kBlue lies in memory as FF 00
// 00 FF, which is blue in the BGRA byte order the bitmap is made from.
const uint32_t kGrey = 0xFF808080, kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// A colour light widget whose input is logged.
class CColorLight : public LightWidgets::CGraphicsLightWidget
{
public:
    // The forwarders are given the address of the input member, so the widget must stay where it
    // was built, and the log it refers to must outlive it.
    CColorLight(Log& log, const char* name, Graphics::CColor color, Core::C2DSize size)
        : CGraphicsLightWidget(new Graphics::CColorDrawer(color, true), true), input(log, name)
    {
        GetGraphics().SetSize(size);
        GetMouseForwarder().SetTarget(&input);
        GetKeyboardForwarder().SetTarget(&input);
    }
    // The cast to a reference throws if the graphics are of another type; the constructor installs
    // a CColorDrawer, so it holds as long as the graphics are not replaced.
    Graphics::CColorDrawer& Drawer() { return dynamic_cast<Graphics::CColorDrawer&>(GetGraphics()); }
    CInputLog input;
};

// A window whose root holds a colour, a bitmap and a text light widget in a
// row, and a translucent and a buffered panel in a second row.
struct EndToEnd : ::testing::Test
{
    EndToEnd() : window(Platform::Desktop::Rect{100, 100, 600, 400})
    {
        Desktop::Get().Reset();
        window.SetContentView(&content);
        root = new CColorLight(log, "root", Graphics::CColor(128, 128, 128), Core::C2DSize(600, 400));
        color = new CColorLight(log, "color", Graphics::CColor(255, 0, 0), Core::C2DSize(100, 50));
        bitmap = new LightWidgets::CBitmapLightWidget();
        // 40 pixels of 4 bytes make the 160 byte row length passed below.
        std::vector<uint32_t> blue(40 * 40, kBlue);
        Graphics::CSharedImage image(
            NativeImageCreateFromBGRA(reinterpret_cast<const uint8_t*>(blue.data()), 40, 40, 160, 32));
        bitmap->GetImage().SetImage(image, nullptr);
        // Needs the image set first: it gives the widget the 40 x 40 size the layout then works
        // with.
        bitmap->GetImage().SizeToImage();
        text = new LightWidgets::CTextLightWidget(false);
        text->GetText().SetValue("Chorus");
        translucent = new CColorLight(log, "translucent", Graphics::CColor(0, 255, 0), Core::C2DSize(60, 40));
        translucent->SetOpacity(0.5f);
        buffered = new CColorLight(log, "buffered", Graphics::CColor(0, 0, 255), Core::C2DSize(60, 40));
        buffered->SetBuffered(true);
        for (ILightWidget* w : std::initializer_list<ILightWidget*>{color, bitmap, text, translucent, buffered})
            root->AddChild(w, true);

        adapter.reset(new CTestAdapter(root, true));
        adapter->CreateIn(content);
        window.MakeKeyAndOrderFront();

        // The root cell fills the window: a column of two rows.
        layout.reset(new CLightWidgetLayoutCell(root, 10, 10, 10, eVertical));
        // Default options centre a cell across a column, so the narrower second row would not
        // start at x 10 without these.
        CLayoutOptions topLeft;
        topLeft.SetHAlign(Core::Align::eLeft);
        topLeft.SetVAlign(Core::Align::eTop);
        CGroupLayoutCell* first = new CGroupLayoutCell(0, 0, 0, 0, 10, eHorizontal);
        CGroupLayoutCell* second = new CGroupLayoutCell(0, 0, 0, 0, 10, eHorizontal);
        layout->AddCell(first, topLeft, 1);
        layout->AddCell(second, topLeft, 1);
        for (ILightWidget* w : std::initializer_list<ILightWidget*>{color, bitmap, text})
            first->AddCell(new CLightWidgetLayoutCell(w, 0, 0, 0, eStack), topLeft, 1);
        for (ILightWidget* w : std::initializer_list<ILightWidget*>{translucent, buffered})
            second->AddCell(new CLightWidgetLayoutCell(w, 0, 0, 0, eStack), topLeft, 1);
        // Activated once the cell tree is complete, so the widgets have their places before the
        // first paint.
        layout->SetActive(true);
        window.DisplayAll();
        // Drops whatever building and painting logged, since the input test compares the whole
        // log.
        log.clear();
    }
    // The layout cells point at the widgets, so they go before the adapter that hosts the widget
    // tree. The window then lets go of the content view, which as a later member is destroyed
    // before the window.
    ~EndToEnd() override
    {
        layout.reset();
        adapter.reset();
        window.SetContentView(nullptr);
    }
    uint32_t Pixel(int x, int y) { return window.GetPixel(Point{x, y}); }
    // Turns window coordinates into screen coordinates by adding the window's origin: (50, 30)
    // becomes (150, 130).
    static Point Screen(int x, int y) { return Point{100 + x, 100 + y}; }

    // The clock and the native layer come first among the members, so they exist before the window
    // and outlast it.
    Platform::Desktop::ManualClock clock;
    CDesktopNativeLayer layer;
    Log log;
    Platform::Desktop::Window window;
    Platform::Desktop::View content;
    CColorLight* root;
    CColorLight* color;
    LightWidgets::CBitmapLightWidget* bitmap;
    LightWidgets::CTextLightWidget* text;
    CColorLight* translucent;
    CColorLight* buffered;
    std::unique_ptr<CTestAdapter> adapter;
    std::unique_ptr<CLightWidgetLayoutCell> layout;
};

TEST_F(EndToEnd, LayoutCellsPlaceTheWidgets)
{
    // Margins and spacing are 10. Across the first row: 10, then 10 + 100 + 10 = 120, then 120 +
    // 40 + 10 = 170. The row is as high as the colour widget, so the second begins at 10 + 50 + 10
    // = 70, and its second widget at 10 + 60 + 10 = 80.
    EXPECT_EQ(color->GetPosition(), Core::C2DPoint(10, 10));
    EXPECT_EQ(bitmap->GetPosition(), Core::C2DPoint(120, 10));
    EXPECT_EQ(text->GetPosition(), Core::C2DPoint(170, 10));
    EXPECT_EQ(translucent->GetPosition(), Core::C2DPoint(10, 70));
    EXPECT_EQ(buffered->GetPosition(), Core::C2DPoint(80, 70));
}

TEST_F(EndToEnd, TheDisplayPassPaintsEveryPath)
{
    EXPECT_EQ(Pixel(500, 300), kGrey);
    EXPECT_EQ(Pixel(50, 30), kRed);
    EXPECT_EQ(Pixel(140, 30), kBlue);
    EXPECT_EQ(Pixel(100, 90), kBlue);
    // Half opaque green over grey 128: green becomes 128 + 127 / 2, about 191, and red falls to
    // 64. The tolerance of 2 allows for rounding.
    uint32_t blended = Pixel(40, 90);
    EXPECT_NEAR(int((blended >> 8) & 0xFF), 0x80 + 0x7F / 2, 2);
    EXPECT_NEAR(int((blended >> 16) & 0xFF), 0x40, 2);
    // Looks for at least one dark pixel in the text's rectangle instead of fixed glyph pixels, so
    // the check does not depend on the font's shapes.
    bool dark = false;
    Core::C2DSize size = text->GetSize();
    ASSERT_GT(size.cx, 10);
    for (int y = 10; y < 10 + size.cy; ++y)
        for (int x = 170; x < 170 + size.cx; ++x)
            dark = dark || (Pixel(x, y) & 0xFF) < 0x40;
    EXPECT_TRUE(dark);
    const CTempFolder folder("gui-end-to-end");
    const std::string path = folder.Path("gui_end_to_end.png");
    ASSERT_TRUE(window.SaveToPNG(path));
    // Opened at its end, the file tells its size as the position; a file that could not be opened
    // gives -1 and fails as well.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    EXPECT_GT(int(file.tellg()), 100);
}

TEST_F(EndToEnd, AChangedWidgetRedrawsOnlyItsRectangle)
{
    color->Drawer().SetColor(Graphics::CColor(0, 0, 255));
    // Read before Display paints. The constructor's full paint left nothing pending, so this area
    // comes from the colour change alone.
    Platform::Desktop::Rect dirty = window.GetDirtyRect();
    EXPECT_EQ(dirty.x, 10);
    EXPECT_EQ(dirty.width, 100);
    EXPECT_EQ(dirty.height, 50);
    window.Display();
    EXPECT_EQ(Pixel(50, 30), kBlue);
}

TEST_F(EndToEnd, InputReachesTheRightTargets)
{
    Desktop& d = Desktop::Get();
    d.MouseMove(Screen(50, 30));
    d.MouseDown(0);
    // Window point (300, 300) lies over the root alone, yet the drag, the release, the wheel and
    // the key (107 is 'k') are expected at the pressed widget. The last move logs a Leave and an
    // Enter, with no Move for the widget entered.
    d.MouseMove(Screen(300, 300));
    d.MouseUp(0);
    d.Wheel(2.0f);
    d.KeyDown(0, u'k');
    d.MouseMove(Screen(40, 90));
    // A colour drawer hits wherever it is asked, so the drag never leaves the pressed widget.
    EXPECT_EQ(log,
        (Log{"color:Enter", "color:Move", "color:LeftDown", "color:FocusGained", "color:Drag", "color:LeftUp",
            "color:LeftClick", "color:Wheel2", "color:KeyDown107", "color:Leave", "translucent:Enter"}));
    // Focus stays behind when the pointer leaves, so the two widgets end in different states.
    EXPECT_EQ(color->GetState().GetValue(), IWidgetBase::eFocused);
    EXPECT_EQ(translucent->GetState().GetValue(), IWidgetBase::eMouseOver);
}

} // namespace
