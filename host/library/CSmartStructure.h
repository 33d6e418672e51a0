#pragma once
// A block of typed fields laid out one after another; each field member
// finds the structure being constructed and asks it for its place.
#include <cstdint>

#include "host/library/CObjectList.h"

class CSmartStructure;

// One field: its byte offset and the structure it belongs to.
struct SSmartField
{
    int32_t offset = 0;
    CSmartStructure* owner = nullptr;
};

class CSmartStructure
{
public:
    // Becomes the structure that the following field members join.
    CSmartStructure();
    virtual ~CSmartStructure();
    CSmartStructure(const CSmartStructure&) = delete;
    CSmartStructure& operator=(const CSmartStructure&) = delete;

    // Places a field at the current size and grows the block (4, pointer, 4, 8, 1 bytes).
    virtual void AddLongField(SSmartField* field, int32_t ignored);
    virtual void AddPointerField(SSmartField* field, int32_t ignored);
    virtual void AddFloatField(SSmartField* field, int32_t ignored);
    virtual void AddDoubleField(SSmartField* field, int32_t ignored);
    virtual void AddByteField(SSmartField* field, int32_t ignored);
    // Field values; 0 in the base.
    virtual int32_t GetLong(const SSmartField* field);
    virtual uintptr_t GetPointer(const SSmartField* field);
    virtual float GetFloat(const SSmartField* field);
    virtual double GetDouble(const SSmartField* field);
    virtual uint8_t GetByte(const SSmartField* field);
    // Field writes; nothing in the base.
    virtual void SetLong(const SSmartField* field, int32_t value);
    virtual void SetPointer(const SSmartField* field, uintptr_t value);
    virtual void SetFloat(const SSmartField* field, float value);
    virtual void SetDouble(const SSmartField* field, double value);
    virtual void SetByte(const SSmartField* field, uint8_t value);

    // The block size in bytes.
    int32_t GetSize() const { return m_size; }

    // The structure whose fields are being constructed, or null.
    static CSmartStructure* UnderConstruction();

private:
    CObjectList m_list;
    int32_t m_size;
};

// A pointer-sized field.
class CSmartPointerField : public SSmartField
{
public:
    CSmartPointerField();
    uintptr_t Get() const { return owner->GetPointer(this); }
    void Set(uintptr_t value) const { owner->SetPointer(this, value); }
};

// A 32-bit field.
class CSmartLongField : public SSmartField
{
public:
    CSmartLongField();
    int32_t Get() const { return owner->GetLong(this); }
    void Set(int32_t value) const { owner->SetLong(this, value); }
};

// A float field.
class CSmartFloatField : public SSmartField
{
public:
    CSmartFloatField();
    float Get() const { return owner->GetFloat(this); }
    void Set(float value) const { owner->SetFloat(this, value); }
};

// A double field.
class CSmartDoubleField : public SSmartField
{
public:
    CSmartDoubleField();
    double Get() const { return owner->GetDouble(this); }
    void Set(double value) const { owner->SetDouble(this, value); }
};
