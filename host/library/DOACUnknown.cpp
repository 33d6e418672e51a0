#include "host/library/DOACUnknown.h"

namespace DOA {

const InterfaceID kIID_IUnknown = {{0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

CUnknown::CUnknown() : mReferenceCount(1), mOuterUnknown(this)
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
    return ++mReferenceCount;
}

int32_t CUnknown::NondelegatingRelease()
{
    if (mReferenceCount == 1) {
        mReferenceCount = 0;
        delete this;
        return 0;
    }
    return --mReferenceCount;
}

} // namespace DOA
