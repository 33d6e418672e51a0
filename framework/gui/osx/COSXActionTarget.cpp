/*
 * Builds an Objective-C class at run time whose instances turn onAction: into a framework command.
 * GetClass looks the class up by name and registers it if absent, Create stores the command
 * pointer in a new instance, and OnAction reads that pointer back when the message arrives. The
 * command must outlive the target, which keeps a bare pointer.
 */
#include "framework/gui/osx/COSXActionTarget.h"

#include "framework/foundation/core/CCharString.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

namespace Morvik {
namespace GUI {

using namespace Platform::ObjC;

namespace {

const char* const kActionCallbackMember = "m_callbackMember";

// Set when the image loads.
const SEL g_actionSelector = Platform::Kit::Selector("onAction:");

void OnAction(id self, SEL, id)
{
    void* command = nullptr;
    object_getInstanceVariable(self, kActionCallbackMember, &command);
    if (command)
        static_cast<Core::ICommand*>(command)->Execute();
}

} // namespace

SEL GetActionSelector()
{
    return g_actionSelector;
}

Class COSXActionTarget::GetClass()
{
    Core::CCharString name;
    name.SetAttached(MakeRuntimeClassName("COSXActionTarget"));
    Class cls = ObjCGetClass(name.GetString());
    if (cls)
        return cls;
    cls = AllocateRuntimeClass(name.GetString(), ObjCGetClassName(RootClass()));
    AddMethod(cls, g_actionSelector, OnAction);
    // The runtime accepts instance variables only between allocation and registration of a class,
    // so this must come before RegisterRuntimeClass.
    AddPointerIvar(cls, kActionCallbackMember, "^{ICommand=^^?}");
    RegisterRuntimeClass(cls);
    return cls;
}

id COSXActionTarget::Create(Core::ICommand* command)
{
    const id target = class_createInstance(GetClass(), 0);
    if (target)
        object_setInstanceVariable(target, kActionCallbackMember, command);
    return target;
}

} // namespace GUI
} // namespace Morvik
