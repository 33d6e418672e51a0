#pragma once
// A data block shared with the host's plug-in manager: a local copy of the
// fields, mirrored into the host's buffer once the host supplies one.
#include <cstddef>
#include <memory>

#include "host/library/CSmartStructure.h"

class CPlugInData : public CSmartStructure
{
public:
    // Registers the block with the host service (kind 8).
    CPlugInData();
    // Unregisters it and frees the local copy.
    ~CPlugInData() override;

    int32_t GetLong(const SSmartField* field) override;
    uintptr_t GetPointer(const SSmartField* field) override;
    float GetFloat(const SSmartField* field) override;
    double GetDouble(const SSmartField* field) override;
    void SetLong(const SSmartField* field, int32_t value) override;
    void SetPointer(const SSmartField* field, uintptr_t value) override;
    void SetFloat(const SSmartField* field, float value) override;
    void SetDouble(const SSmartField* field, double value) override;

    // The block's kind for the host; 0.
    virtual uint8_t GetDataKind();
    // Sends [1, kind, size, address of the host-buffer field]; copies the block when the host answers a buffer.
    virtual void Describe();
    // Copies the local block into the host's buffer when both exist.
    virtual void CopyLocalToHost();

    // The host's buffer, or null.
    unsigned char* GetHostBuffer() const { return m_hostBuffer; }
    // The local copy, or null before the first access.
    const unsigned char* GetLocalBuffer() const { return m_localBuffer.get(); }

private:
    unsigned char* LocalBuffer();
    void Read(const SSmartField* field, void* value, size_t size);
    void Write(const SSmartField* field, const void* value, size_t size);

    unsigned char* m_hostBuffer;
    std::unique_ptr<unsigned char[]> m_localBuffer;
    int32_t m_word;
};
