#pragma once
// The object runtime's and the kit's types as the native layer names them.
#include "platform/kit/Kit.h"
#include "platform/objcruntime/ObjCEncoding.h"
#include "platform/objcruntime/ObjCRuntime.h"

namespace Morvik {
namespace GUI {

using Platform::Kit::NSPoint;
using Platform::Kit::NSRect;
using Platform::Kit::NSSize;
using Platform::ObjC::AddMethod;
using Platform::ObjC::BOOL;
using Platform::ObjC::Class;
using Platform::ObjC::id;
using Platform::ObjC::IMP;
using Platform::ObjC::NO;
using Platform::ObjC::SEL;
using Platform::ObjC::YES;

} // namespace GUI
} // namespace Morvik
