// Stand-in of the host's DSP-card driver: it initialises and finds no cards,
// no DSPs and no shells.
#include "platform/hostframeworks/StandInControls.h"

namespace {
int16_t gInitResult = 0;
}

extern "C" {

int16_t InitSADriver()
{
    return gInitResult;
}
int16_t UnInitSADriver()
{
    return 0;
}
int16_t ResetSADriver()
{
    return 0;
}
void* GetShellList()
{
    return nullptr;
}
void* GetCardList()
{
    return nullptr;
}
void* GetDSPList()
{
    return nullptr;
}

void StandInDSISetInitResult(int16_t result)
{
    gInitResult = result;
}

} // extern "C"
