/*
 * Fills one window with buttons, a pop-up, a group box and text fields through Objective-C
 * messages, then checks how they are painted. The whole desktop goes through a snapshot first,
 * while the check box and the radio button are still on; after that, single areas and pixels are
 * read. The loop switches both marks off, so a check that needs them has to come before it.
 */
#include "KitTestSupport.h"

namespace {

using namespace KitTest;

class KitControlsLook : public KitWindowTest
{
};

TEST_F(KitControlsLook, ButtonsShowTitlesMarksAndTheDefaultLook)
{
    const id push = Add("NSButton", NSMakeRect(10, 260, 80, 25));
    SendText(push, "setTitle:", "Ok");
    const id check = Add("NSButton", NSMakeRect(10, 230, 120, 18));
    objc_msgSend(check, Selector("setButtonType:"), 3);
    SendText(check, "setTitle:", "Use global skin");
    objc_msgSend(check, Selector("setState:"), 1);
    const id radio = Add("NSButton", NSMakeRect(10, 205, 120, 18));
    objc_msgSend(radio, Selector("setButtonType:"), 4);
    SendText(radio, "setTitle:", "Radio");
    objc_msgSend(radio, Selector("setState:"), 1);
    const id disabled = Add("NSButton", NSMakeRect(100, 260, 80, 25));
    SendText(disabled, "setTitle:", "Cancel");
    objc_msgSend(disabled, Selector("setEnabled:"), static_cast<BOOL>(NO));
    // The window takes the button's cell here, not the button itself.
    objc_msgSend(m_window, Selector("setDefaultButtonCell:"), objc_msgSend<id>(push, Selector("cell")));
    const id popUp = Add("NSPopUpButton", NSMakeRect(200, 260, 120, 25));
    SendText(popUp, "addItemWithTitle:", "Channel 1");
    SendText(popUp, "addItemWithTitle:", "Channel 2");
    objc_msgSend(popUp, Selector("selectItemAtIndex:"), 1);
    const id box = Add("NSBox", NSMakeRect(10, 20, 380, 160));
    SendText(box, "setTitle:", "Automation Output");
    const id label = Add("NSTextField", NSMakeRect(20, 120, 200, 22));
    objc_msgSend(label, Selector("setEditable:"), static_cast<BOOL>(NO));
    objc_msgSend(label, Selector("setBordered:"), static_cast<BOOL>(NO));
    objc_msgSend(label, Selector("setDrawsBackground:"), static_cast<BOOL>(NO));
    SendText(label, "setStringValue:", "Skin file path:");
    const id field = Add("NSTextField", NSMakeRect(20, 90, 200, 22));
    SendText(field, "setStringValue:", "/skins/a.xml");
    objc_msgSend(field, Selector("setEnabled:"), static_cast<BOOL>(NO));
    EXPECT_TRUE(Snapshot(Desktop(), "controls"));
    // The check box's mark and the radio button's dot are drawn in their boxes (the first 16 columns) while on.
    for (const char* title : {"Use global skin", "Radio"}) {
        const D::View* view = Find(Desktop(), title);
        ASSERT_NE(view, nullptr) << title;
        // The area stops after 16 columns to keep the title out: its letters could otherwise be
        // counted as part of the mark.
        const D::Rect mark{BoxInWindow(*view).x, BoxInWindow(*view).y, 16, BoxInWindow(*view).height};
        EXPECT_GT(CountPixels(Desktop(), mark, Colour::kText), 4) << title;
        // The desktop view's user data is the Kit object behind it, so a view found by its title
        // can be sent messages.
        objc_msgSend(static_cast<id>(view->GetUserData()), Selector("setState:"), 0);
        EXPECT_EQ(CountPixels(Desktop(), mark, Colour::kText), 0) << title;
    }
    // The default button's face is blue, a disabled button's frame light grey, the group box's inside grey.
    const uint32_t blue = Pixel(50, 27);
    EXPECT_GT(blue & 0xFF, (blue >> 16) & 0xFF);
    // x 100 is the first column of the disabled button, so this reads its frame; x 50 above is the
    // middle of the button spanning 10 to 90.
    EXPECT_EQ(Pixel(100, 27), 0xFFBFBFC5u);
    EXPECT_EQ(Pixel(300, 250), 0xFFE6E6E6u);
}

} // namespace
