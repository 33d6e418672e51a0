#pragma once

#include "framework/foundation/system/CMessageLoop.h"

namespace Morvik {
namespace System {

// A message loop whose thread starts with it.
class CMessageLoopThread : public CMessageLoop
{
public:
    // Starts the loop thread.
    CMessageLoopThread();
};

} // namespace System
} // namespace Morvik
