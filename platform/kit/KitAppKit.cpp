// The window-system half of the kit: each class registers itself from its own
// file; superclasses come before their subclasses.
#include "platform/kit/KitAlert.h"
#include "platform/kit/KitApplication.h"
#include "platform/kit/KitBox.h"
#include "platform/kit/KitButton.h"
#include "platform/kit/KitColor.h"
#include "platform/kit/KitControl.h"
#include "platform/kit/KitCursor.h"
#include "platform/kit/KitEvent.h"
#include "platform/kit/KitFont.h"
#include "platform/kit/KitListView.h"
#include "platform/kit/KitGraphicsContext.h"
#include "platform/kit/KitMenu.h"
#include "platform/kit/KitMenuItem.h"
#include "platform/kit/KitNotificationCenter.h"
#include "platform/kit/KitOpenGLContext.h"
#include "platform/kit/KitOpenGLPixelFormat.h"
#include "platform/kit/KitPopUpButton.h"
#include "platform/kit/KitPopUpButtonCell.h"
#include "platform/kit/KitResponder.h"
#include "platform/kit/KitSavePanel.h"
#include "platform/kit/KitScreen.h"
#include "platform/kit/KitScrollView.h"
#include "platform/kit/KitTabView.h"
#include "platform/kit/KitTabViewItem.h"
#include "platform/kit/KitTextField.h"
#include "platform/kit/KitTrackingArea.h"
#include "platform/kit/KitView.h"
#include "platform/kit/KitWindow.h"

namespace Platform {
namespace Kit {
namespace Detail {

// DefineClass takes the superclass as a name, so a call added here goes below the one that
// registers its superclass. If RegisterResponder moved under RegisterApplication, NSApplication
// would name NSResponder before that class had been defined.
void LoadAppKit()
{
    RegisterNotificationCenter();
    RegisterResponder();
    RegisterView();
    RegisterControl();
    RegisterButton();
    RegisterPopUpButton();
    RegisterTextField();
    RegisterTabView();
    RegisterTabViewItem();
    RegisterScrollView();
    RegisterListView();
    RegisterBox();
    RegisterGraphicsContext();
    RegisterWindow();
    // Needs RegisterResponder to have run, since NSApplication is defined on top of NSResponder.
    // Only the class is set up here; the shared object is made later, by the first
    // sharedApplication message.
    RegisterApplication();
    RegisterEvent();
    RegisterScreen();
    RegisterCursor();
    RegisterFont();
    RegisterColor();
    // NSAlert is defined without a superclass, so no earlier call has to supply one. Its window
    // and buttons are built only when runModal is sent, by which time the other classes are in
    // place.
    RegisterAlert();
    RegisterTrackingArea();
    RegisterMenu();
    RegisterMenuItem();
    RegisterPopUpButtonCell();
    RegisterSavePanel();
    RegisterOpenGLPixelFormat();
    RegisterOpenGLContext();
}

} // namespace Detail
} // namespace Kit
} // namespace Platform
