// Stand-in of the host's DSP manager: without DSP cards there is no manager object.
#include "platform/hostframeworks/StandInControls.h"

extern "C" void* GetDSPManager()
{
    return nullptr;
}
