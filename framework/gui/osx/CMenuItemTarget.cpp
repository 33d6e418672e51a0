/*
 * Makes the Objective-C object that kit menu items call, from a class put together at run time.
 * Its two instance variables hold a menu and a command; on a choice, MenuItemSelected turns the
 * sender into its index in that menu and executes the command with it.
 */
#include "framework/gui/osx/CMenuItemTarget.h"

#include "framework/foundation/core/CCharString.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

namespace Morvik {
namespace GUI {

using namespace Platform::ObjC;
using Platform::Kit::Selector;

namespace {

const char* const kMenuCallbackMember = "m_callbackMember";
const char* const kMenuMember = "m_hMenuMember";

void MenuItemSelected(id self, SEL, id sender)
{
    void* menu = nullptr;
    void* command = nullptr;
    object_getInstanceVariable(self, kMenuMember, &menu);
    object_getInstanceVariable(self, kMenuCallbackMember, &command);
    if (!menu)
        return;
    // An item no longer in the menu gives -1, which is passed on, so the command's receiver has to
    // reject it.
    const int index = objc_msgSend<int>(static_cast<id>(menu), Selector("indexOfItem:"), sender);
    if (command)
        static_cast<Core::TIArgCommand<int>*>(command)->Execute(index);
}

} // namespace

SEL GetMenuItemSelector()
{
    static const SEL selector = Selector("menuItemSelected:");
    return selector;
}

Class CMenuItemTarget::GetClass()
{
    Core::CCharString name;
    name.SetAttached(MakeRuntimeClassName("CPopupMenu_CMenuItemTarget"));
    Class cls = ObjCGetClass(name.GetString());
    // An earlier call has registered the class; a name can be registered only once.
    if (cls)
        return cls;
    cls = AllocateRuntimeClass(name.GetString(), ObjCGetClassName(RootClass()));
    AddMethod(cls, GetMenuItemSelector(), MenuItemSelected);
    // Instance variables can only be added before the class is registered.
    AddPointerIvar(cls, kMenuCallbackMember, "^{TIArgCommand<int>=^^?}");
    AddPointerIvar(cls, kMenuMember, "@");
    RegisterRuntimeClass(cls);
    return cls;
}

id CMenuItemTarget::Create(Core::TIArgCommand<int>* command, id menu)
{
    const id target = class_createInstance(GetClass(), 0);
    if (target) {
        object_setInstanceVariable(target, kMenuMember, menu);
        // Only the bare address is stored, so the command must stay alive while items can still
        // call the target.
        object_setInstanceVariable(target, kMenuCallbackMember, command);
    }
    return target;
}

void CMenuItemTarget::SetMenu(id target, id menu)
{
    object_setInstanceVariable(target, kMenuMember, menu);
}

} // namespace GUI
} // namespace Morvik
