/*
 * Holds a port's owner, number and buffer pointer, answers the host's queries with fixed values
 * and describes the port to the plug-in manager. Being connected simply means that the buffer
 * pointer is not null.
 */
#include "host/library/CPlugInPort.h"

#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/PlugInManagerService.h"

CPlugInPort::CPlugInPort(CPlugIn* owner, int32_t number) : m_buffer(nullptr), m_owner(owner), m_number(number)
{
}

CPlugInPort::~CPlugInPort() = default;

bool CPlugInPort::IsConnected()
{
    return m_buffer != nullptr;
}

// The port borrows the buffer: neither ClearBuffer nor the destructor frees it.
int16_t CPlugInPort::SetBuffer(void* buffer)
{
    m_buffer = buffer;
    return 0;
}

int16_t CPlugInPort::ClearBuffer()
{
    m_buffer = nullptr;
    return 0;
}

// Fixed answers of the host table's other slots.
int16_t CPlugInPort::AnswerSlot4()
{
    return 1;
}

int16_t CPlugInPort::AnswerSlot7(int32_t* outA, int32_t* outB)
{
    if (outA)
        *outA = 0;
    if (outB)
        *outB = 0;
    return HostError::kNoRoutine;
}

int16_t CPlugInPort::AnswerSlot8()
{
    return 0;
}

int16_t CPlugInPort::AnswerSlot9()
{
    return HostError::kNoRoutine;
}

int16_t CPlugInPort::AnswerSlot10()
{
    return HostError::kNoRoutine;
}

int16_t CPlugInPort::AnswerSlot11()
{
    return HostError::kNoRoutine;
}

int16_t CPlugInPort::AnswerSlot12()
{
    return HostError::kNoRoutine;
}

int16_t CPlugInPort::AnswerSlot13()
{
    return HostError::kNoRoutine;
}

int16_t CPlugInPort::AnswerSlot14()
{
    return HostError::kNoRoutine;
}

int16_t CPlugInPort::AnswerSlot15()
{
    return HostError::kNoRoutine;
}

int16_t CPlugInPort::AnswerSlot16()
{
    return 0;
}

void CPlugInPort::AnswerSlot17()
{
}

void CPlugInPort::Describe()
{
    // The number passes through uint32_t so that a negative value is not sign-extended in a 64-bit
    // word: -1 is sent as 0xFFFFFFFF.
    const uintptr_t words[] = {1, reinterpret_cast<uintptr_t>(m_owner), uintptr_t(uint32_t(m_number))};
    SendToPlugInManager(this, words, 3);
}
