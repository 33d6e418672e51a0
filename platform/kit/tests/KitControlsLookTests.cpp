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
    objc_msgSend(m_window, Selector("setDefaultButtonCell:"), objc_msgSend<id>(push, Selector("cell")));
    const id popUp = Add("NSPopUpButton", NSMakeRect(200, 260, 120, 25));
    SendText(popUp, "addItemWithTitle:", "Channel 1");
    SendText(popUp, "addItemWithTitle:", "Channel 2");
    objc_msgSend(popUp, Selector("selectItemAtIndex:"), 1);
    Desktop().DisplayAll();
    EXPECT_TRUE(Desktop().SaveToPNG(SnapshotPath("controls")));
}

} // namespace
