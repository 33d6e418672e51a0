#pragma once

#include "Source/Common/Morvik/SkinEngine/Model/TConstObjectMTProxy.h"
#include "framework/datamodel/TICaptureObjectProxy.h"

namespace Morvik {
namespace DataModel {

// The writable form of TConstObjectMTProxy: writes and edit gestures run on
// the source's thread while the caller waits; the source's change comes back
// as an update, which announces it.
template <class W, class C, class Info, class F>
class TObjectMTProxy : public virtual TICaptureObjectProxy<C, W>, public TConstObjectMTProxy<C, Info, F>
{
    typedef TConstObjectMTProxy<C, Info, F> Base;

public:
    // Over a writable source (not owned).
    TObjectMTProxy(W& source, System::IThreadInvoker* target, System::IThreadInvoker* sourceThread)
        : Base(source, target, sourceThread), m_writable(&source)
    {
    }

    // Publishes a copy of function and hands function to the source.
    void SetValue(const F& function) override
    {
        // The clone comes first: function may be the published copy itself.
        F* copy = static_cast<F*>(function.Clone());
        W* source = m_writable;
        Objects::RunOnThread(this->SourceThread(), [source, copy] { source->SetValue(*copy); });
        this->SetCurrent(copy);
    }

    // Marks the edit published and begins it on the source.
    void BeginCapture() override
    {
        const bool was = this->ExchangePublishedCapture(true);
        W* source = m_writable;
        Objects::RunOnThread(this->SourceThread(), [source] { source->BeginCapture(); });
        if (!was)
            this->NotifyCaptureBegun();
    }

    // Marks the edit ended and ends it on the source.
    void EndCapture() override
    {
        const bool was = this->ExchangePublishedCapture(false);
        W* source = m_writable;
        Objects::RunOnThread(this->SourceThread(), [source] { source->EndCapture(); });
        if (was)
            this->NotifyCaptureEnded();
    }

private:
    W* m_writable;
};

} // namespace DataModel
} // namespace Morvik
