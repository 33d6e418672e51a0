#pragma once

#include "framework/foundation/core/CCharString.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

#include <string>

namespace NativeTest {

// The prefix this module gives the runtime classes it registers.
inline std::string RuntimeClassPrefix()
{
    Morvik::Core::CCharString prefix;
    return Morvik::GUI::BuildRuntimeClassPrefix(prefix).GetString();
}

} // namespace NativeTest
