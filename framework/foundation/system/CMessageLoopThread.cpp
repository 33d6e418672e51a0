#include "framework/foundation/system/CMessageLoopThread.h"

namespace Morvik {
namespace System {

CMessageLoopThread::CMessageLoopThread()
{
    Start();
}

} // namespace System
} // namespace Morvik
