/*
 * Stores typed fields by offset in a zero-filled local block and mirrors them into a buffer that
 * the host may supply. The typed getters and setters go through Read and Write, which check bounds
 * and pick the buffer. Describe hands the host the address of m_hostBuffer, and once that pointer
 * changes the local values are copied over.
 */
#include "host/library/CPlugInData.h"

#include "platform/hostsdk/HostErrorCodes.h"

#include <cstring>
#include <new>

#include "host/library/CDAEError.h"
#include "host/library/PlugInManagerService.h"

CPlugInData::CPlugInData() : m_hostBuffer(nullptr), m_word(0)
{
    RegisterWithPlugInManager(this, kDataObjectKind);
}

// Unregisters while m_hostBuffer still exists, because Describe gave the host that field's
// address.
CPlugInData::~CPlugInData()
{
    UnregisterWithPlugInManager(this);
}

// Allocates on first use, zeroed by the trailing parentheses. The size is fixed at that moment
// while Read and Write ask GetSize again, so it must not grow later. A size of 0 throws.
unsigned char* CPlugInData::LocalBuffer()
{
    if (m_localBuffer)
        return m_localBuffer.get();
    if (GetSize() == 0)
        throw CDAEError(HostError::kNoOwner);
    m_localBuffer.reset(new (std::nothrow) unsigned char[size_t(GetSize())]());
    if (!m_localBuffer)
        throw CDAEError(HostError::kOutOfMemory);
    return m_localBuffer.get();
}

void CPlugInData::Read(const SSmartField* field, void* value, size_t size)
{
    unsigned char* local = LocalBuffer();
    // A field outside the block reads as 0.
    if (!field || field->offset < 0 || size_t(field->offset) + size > size_t(GetSize())) {
        std::memset(value, 0, size);
        return;
    }
    // The host's buffer wins when there is one, and the value read also refreshes the local copy.
    if (m_hostBuffer) {
        std::memcpy(value, m_hostBuffer + field->offset, size);
        std::memcpy(local + field->offset, value, size);
    } else {
        std::memcpy(value, local + field->offset, size);
    }
}

void CPlugInData::Write(const SSmartField* field, const void* value, size_t size)
{
    unsigned char* local = LocalBuffer();
    // A field must end inside the block: with 16 bytes, a 4-byte value fits at offset 12 (12 + 4 =
    // 16) but is dropped at 13.
    if (!field || field->offset < 0 || size_t(field->offset) + size > size_t(GetSize()))
        return;
    if (m_hostBuffer)
        std::memcpy(m_hostBuffer + field->offset, value, size);
    std::memcpy(local + field->offset, value, size);
}

int32_t CPlugInData::GetLong(const SSmartField* field)
{
    int32_t value;
    Read(field, &value, sizeof value);
    return value;
}

uintptr_t CPlugInData::GetPointer(const SSmartField* field)
{
    uintptr_t value;
    Read(field, &value, sizeof value);
    return value;
}

float CPlugInData::GetFloat(const SSmartField* field)
{
    float value;
    Read(field, &value, sizeof value);
    return value;
}

double CPlugInData::GetDouble(const SSmartField* field)
{
    double value;
    Read(field, &value, sizeof value);
    return value;
}

void CPlugInData::SetLong(const SSmartField* field, int32_t value)
{
    Write(field, &value, sizeof value);
}
void CPlugInData::SetPointer(const SSmartField* field, uintptr_t value)
{
    Write(field, &value, sizeof value);
}
void CPlugInData::SetFloat(const SSmartField* field, float value)
{
    Write(field, &value, sizeof value);
}
void CPlugInData::SetDouble(const SSmartField* field, double value)
{
    Write(field, &value, sizeof value);
}

uint8_t CPlugInData::GetDataKind()
{
    return 0;
}

void CPlugInData::Describe()
{
    // The host can set m_hostBuffer during the send. Comparing with the old pointer limits the
    // full copy to a newly given buffer, so values set earlier reach it.
    unsigned char* before = m_hostBuffer;
    const uintptr_t words[] = {1, GetDataKind(), uintptr_t(GetSize()), reinterpret_cast<uintptr_t>(&m_hostBuffer)};
    SendToPlugInManager(this, words, 4);
    if (m_hostBuffer != before)
        CopyLocalToHost();
}

void CPlugInData::CopyLocalToHost()
{
    if (m_hostBuffer && m_localBuffer)
        std::memcpy(m_hostBuffer, m_localBuffer.get(), size_t(GetSize()));
}
