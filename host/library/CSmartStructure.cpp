/*
 * Gives typed member fields their offsets in a block. The structure's constructor records itself
 * in gUnderConstruction; the member fields of a derived class are constructed after it, find that
 * pointer through Join and ask for their place, so declaration order is layout order. A field
 * built while no structure is recorded gets a null owner and offset 0, and its Get and Set must
 * not be called.
 */
#include "host/library/CSmartStructure.h"

namespace {

// Per thread, so structures built on different threads do not claim each other's fields.
thread_local CSmartStructure* gUnderConstruction = nullptr;

CSmartStructure* Join(SSmartField* field)
{
    field->owner = gUnderConstruction;
    return gUnderConstruction;
}

} // namespace

CSmartStructure::CSmartStructure() : m_size(0)
{
    gUnderConstruction = this;
}

CSmartStructure::~CSmartStructure()
{
    // A newer structure may have taken the pointer; in that case it stays.
    if (gUnderConstruction == this)
        gUnderConstruction = nullptr;
}

CSmartStructure* CSmartStructure::UnderConstruction()
{
    return gUnderConstruction;
}

void CSmartStructure::AddLongField(SSmartField* field, int32_t)
{
    // Fields are packed without alignment: a long, a double and a long get offsets 0, 4 and 12,
    // and the size is 16.
    field->offset = m_size;
    m_size += 4;
}

void CSmartStructure::AddPointerField(SSmartField* field, int32_t)
{
    field->offset = m_size;
    m_size += int32_t(sizeof(uintptr_t));
}

void CSmartStructure::AddFloatField(SSmartField* field, int32_t)
{
    field->offset = m_size;
    m_size += 4;
}

void CSmartStructure::AddDoubleField(SSmartField* field, int32_t)
{
    field->offset = m_size;
    m_size += 8;
}

void CSmartStructure::AddByteField(SSmartField* field, int32_t)
{
    field->offset = m_size;
    m_size += 1;
}

// The base keeps the layout but no bytes, so values written are not read back unless a derived
// class overrides both sides.
int32_t CSmartStructure::GetLong(const SSmartField*)
{
    return 0;
}
uintptr_t CSmartStructure::GetPointer(const SSmartField*)
{
    return 0;
}
float CSmartStructure::GetFloat(const SSmartField*)
{
    return 0.0f;
}
double CSmartStructure::GetDouble(const SSmartField*)
{
    return 0.0;
}
uint8_t CSmartStructure::GetByte(const SSmartField*)
{
    return 0;
}
void CSmartStructure::SetLong(const SSmartField*, int32_t)
{
}
void CSmartStructure::SetPointer(const SSmartField*, uintptr_t)
{
}
void CSmartStructure::SetFloat(const SSmartField*, float)
{
}
void CSmartStructure::SetDouble(const SSmartField*, double)
{
}
void CSmartStructure::SetByte(const SSmartField*, uint8_t)
{
}

CSmartPointerField::CSmartPointerField()
{
    if (CSmartStructure* s = Join(this))
        s->AddPointerField(this, 0);
}

CSmartLongField::CSmartLongField()
{
    if (CSmartStructure* s = Join(this))
        s->AddLongField(this, 0);
}

CSmartFloatField::CSmartFloatField()
{
    if (CSmartStructure* s = Join(this))
        s->AddFloatField(this, 0);
}

CSmartDoubleField::CSmartDoubleField()
{
    if (CSmartStructure* s = Join(this))
        s->AddDoubleField(this, 0);
}
