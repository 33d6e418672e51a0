/*
 * Implements a reference-counted base object whose count starts at 1 and which deletes itself when
 * its last reference is released.
 */
#include "host/library/DOACUnknown.h"

namespace DOA {

const InterfaceID kIID_IUnknown = {{0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

CUnknown::CUnknown() : m_referenceCount(1), m_outerUnknown(this)
{
}

CUnknown::~CUnknown() = default;

int32_t CUnknown::NondelegatingQueryInterface(const InterfaceID& id, void** out)
{
    if (!out)
        return kNoInterface;
    if (id == kIID_IUnknown) {
        *out = static_cast<INondelegatingUnknown*>(this);
        NondelegatingAddRef();
        return 0;
    }
    *out = nullptr;
    return kNoInterface;
}

int32_t CUnknown::NondelegatingAddRef()
{
    return ++m_referenceCount;
}

int32_t CUnknown::NondelegatingRelease()
{
    // The last reference is handled apart so that no member is read after the delete; the 0
    // returned is a literal.
    if (m_referenceCount == 1) {
        m_referenceCount = 0;
        delete this;
        return 0;
    }
    return --m_referenceCount;
}

} // namespace DOA
