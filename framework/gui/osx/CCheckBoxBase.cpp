/*
 * Drives an NSButton as a check box or as a push button that stays in. The constructor builds an
 * action target around m_actionCommand, and CreateNativeControl hooks that target to the view, so
 * a click travels from the button through the command to OnAction. The setters look the view up on
 * each call; when there is none they message nil, which Objective-C ignores.
 */
#include "framework/gui/osx/CCheckBoxBase.h"

#include "framework/gui/osx/CButton.h"
#include "framework/gui/osx/COSXActionTarget.h"
#include "framework/gui/osx/OSXGUIUtilities.h"

namespace Morvik {
namespace GUI {
namespace Widgets {

using namespace Platform::ObjC;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;

namespace {

const int kSwitchButton = 3;
const int kPushOnPushOffButton = 1;
const int kRoundedBezel = 1;

} // namespace

CCheckBoxBase::CCheckBoxBase()
    : m_actionCommand(this, &CCheckBoxBase::OnAction)
    , m_actionTarget(COSXActionTarget::Create(&m_actionCommand))
    , m_pushButtonStyle(false)
{
    SetSize(Core::C2DSize(18, 18));
    SetCanTakeFocus(true);
}

CCheckBoxBase::~CCheckBoxBase()
{
    // Gives up the reference obtained from Create in the constructor.
    objc_msgSend(m_actionTarget, Selector("release"));
}

bool CCheckBoxBase::CreateNativeControl(IWidget* parent)
{
    const bool created = CreateNativeView(
        parent ? static_cast<id>(parent->GetNativeHandle()) : nil, KitClass("NSButton"), "CCheckBoxBase");
    const id button = AsButtonView(*this);
    // Two states only, so a click toggles between 0 and 1, the values SetChecked writes and
    // IsChecked tests.
    objc_msgSend(button, Selector("setAllowsMixedState:"), static_cast<BOOL>(NO));
    // A style chosen before the view existed was only stored, so it is applied here.
    if (m_pushButtonStyle) {
        objc_msgSend(button, Selector("setButtonType:"), kPushOnPushOffButton);
        objc_msgSend(button, Selector("setBezelStyle:"), kRoundedBezel);
    } else {
        objc_msgSend(button, Selector("setButtonType:"), kSwitchButton);
    }
    objc_msgSend(button, Selector("setAction:"), GetActionSelector());
    objc_msgSend(button, Selector("setTarget:"), m_actionTarget);
    Invalidate();
    return created;
}

void CCheckBoxBase::SetTitle(const char* title)
{
    m_title = title ? title : "";
    const id text = CreateNSStringFromUTF8(m_title.GetString());
    objc_msgSend(AsButtonView(*this), Selector("setTitle:"), text);
    objc_msgSend(text, Selector("release"));
}

void CCheckBoxBase::SetPushButtonStyle(bool pushButton)
{
    m_pushButtonStyle = pushButton;
    const id button = AsButtonView(*this);
    if (!pushButton) {
        objc_msgSend(button, Selector("setButtonType:"), kSwitchButton);
    } else {
        objc_msgSend(button, Selector("setButtonType:"), kPushOnPushOffButton);
        objc_msgSend(button, Selector("setBezelStyle:"), kRoundedBezel);
    }
}

void CCheckBoxBase::SetChecked(bool checked)
{
    objc_msgSend(AsButtonView(*this), Selector("setState:"), checked ? 1 : 0);
}

bool CCheckBoxBase::IsChecked()
{
    const id button = AsButtonView(*this);
    // The nil test makes a missing view read as not ticked.
    return button && objc_msgSend<int>(button, Selector("state")) == 1;
}

void CCheckBoxBase::OnAction()
{
    // The derived class's handler runs before the listeners of m_clickEvent, so they are told
    // after it has reacted.
    GetEventsHandler().OnClick();
    m_clickEvent.Notify();
}

} // namespace Widgets
} // namespace GUI
} // namespace Morvik
