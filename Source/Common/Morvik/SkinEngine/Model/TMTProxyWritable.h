#pragma once

#include "framework/datamodel/TICaptureObjectProxy.h"
#include "framework/foundation/system/IThreadInvoker.h"

namespace Morvik {
namespace DataModel {

// The writable form of a thread proxy Base over a writable source W (C its
// read-only interface): writes and edit gestures run on the source's thread
// while the caller waits.
template <class W, class C, class Base>
class TMTProxyWritable : public virtual TICaptureObjectProxy<C, W>, public Base
{
public:
    // Over a writable source (not owned).
    TMTProxyWritable(W& source, System::IThreadInvoker* target, System::IThreadInvoker* sourceThread)
        : Base(source, target, sourceThread), m_writable(&source)
    {
    }

    // Hands value to the source; a parameter or string publishes it at once
    // and announces it, a function when the source reports it.
    void SetValue(typename Base::Value value) override { this->WriteSource(*m_writable, value); }
    // Marks the edit published and begins it on the source.
    void BeginCapture() override { this->CaptureSource(*m_writable, true); }
    // Marks the edit ended and ends it on the source.
    void EndCapture() override { this->CaptureSource(*m_writable, false); }

private:
    W* m_writable;
};

} // namespace DataModel
} // namespace Morvik
