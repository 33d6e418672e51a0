#include "framework/audio/CFilterBypassManager.h"

namespace Morvik {
namespace Audio {
namespace DSP {

CFilterBypassManager::CFilterBypassManager() : CFilterBypassManagerBase(&Get())
{
}

CFilterBypassManager::~CFilterBypassManager()
{
}

} // namespace DSP
} // namespace Audio
} // namespace Morvik
