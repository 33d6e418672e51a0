#pragma once
// Reference counting and interface queries for the library's DSP classes.
#include "host/library/DOAIUnknown.h"

namespace DOA {

class CUnknown : public INondelegatingUnknown
{
public:
    // Count 1 (the creator's reference); the object is its own outer unknown.
    CUnknown();
    virtual ~CUnknown();

    // Answers IUnknown with this object and a new reference; anything else kNoInterface.
    int32_t NondelegatingQueryInterface(const InterfaceID& id, void** out) override;
    // Count + 1.
    int32_t NondelegatingAddRef() override;
    // Count - 1; deletes the object when the count was 1.
    int32_t NondelegatingRelease() override;

    // The current reference count.
    int32_t GetReferenceCount() const { return m_referenceCount; }

protected:
    // The unknown that delegated calls go to.
    INondelegatingUnknown* GetOuterUnknown() const { return m_outerUnknown; }

private:
    int32_t m_referenceCount;
    INondelegatingUnknown* m_outerUnknown;
};

} // namespace DOA
