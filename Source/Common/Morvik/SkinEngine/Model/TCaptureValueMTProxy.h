#pragma once

#include "Source/Common/Morvik/SkinEngine/Model/TConstCaptureValueMTProxy.h"
#include "framework/datamodel/TICaptureObjectProxy.h"

namespace Morvik {
namespace DataModel {

// The writable form of TConstCaptureValueMTProxy: writes and edit gestures
// run on the source's thread while the caller waits.
template <class W, class C, class Info, class T, class Holder>
class TCaptureValueMTProxy : public virtual TICaptureObjectProxy<C, W>,
                             public TConstCaptureValueMTProxy<C, Info, T, Holder>
{
    typedef TConstCaptureValueMTProxy<C, Info, T, Holder> Base;

public:
    // Over a writable source (not owned).
    TCaptureValueMTProxy(W& source, System::IThreadInvoker* target, System::IThreadInvoker* sourceThread)
        : Base(source, target, sourceThread), m_writable(&source)
    {
    }

    // Publishes value at once (when it differs), hands it to the source and
    // then announces it; the source's own answer follows as an update.
    void SetValue(T value) override
    {
        const bool differs = this->Published().Differs(value);
        if (differs)
            this->Published().Set(value);
        W* source = m_writable;
        Objects::RunOnThread(this->SourceThread(), [source, value] { source->SetValue(value); });
        if (differs)
            this->NotifyValueChanged();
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
