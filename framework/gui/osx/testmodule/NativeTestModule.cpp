// A module that makes run-time classes of its own when asked; the tests load
// and unload it to see the classes named after its load address and disposed
// of at unload.
#include "framework/gui/osx/COSXActionTarget.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

#include <cstring>

extern "C" __attribute__((visibility("default"))) void NativeTestModuleClassNames(char* target, char* flipped, int size)
{
    using namespace Morvik::GUI;
    std::strncpy(target, ObjCGetClassName(COSXActionTarget::GetClass()), size_t(size) - 1);
    target[size - 1] = 0;
    std::strncpy(flipped, ObjCGetClassName(GetFlippedViewClass(Platform::Kit::KitClass("NSView"))), size_t(size) - 1);
    flipped[size - 1] = 0;
}
