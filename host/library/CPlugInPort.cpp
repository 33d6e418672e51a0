#include "host/library/CPlugInPort.h"

#include "host/library/PlugInManagerService.h"

CPlugInPort::CPlugInPort(CPlugIn* owner, int32_t number) : mBuffer(nullptr), mOwner(owner), mNumber(number)
{
}

CPlugInPort::~CPlugInPort() = default;

bool CPlugInPort::IsConnected()
{
    return mBuffer != nullptr;
}

int16_t CPlugInPort::SetBuffer(void* buffer)
{
    mBuffer = buffer;
    return 0;
}

int16_t CPlugInPort::ClearBuffer()
{
    mBuffer = nullptr;
    return 0;
}

void CPlugInPort::Describe()
{
    const uintptr_t words[] = {1, reinterpret_cast<uintptr_t>(mOwner), uintptr_t(uint32_t(mNumber))};
    SendToPlugInManager(this, words, 3);
}
