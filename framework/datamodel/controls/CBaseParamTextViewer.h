#pragma once

#include "framework/datamodel/CParamDataToText.h"
#include "framework/datamodel/controls/IParamTextViewer.h"
#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/IUpdate.h"
#include "framework/foundation/core/TMethodCommand.h"
#include "framework/foundation/core/TLazyEvent.h"

namespace Morvik {
namespace DataModel {
namespace Controls {

// Formats a parameter's value through its own formatter ("{text_value} {unit}"
// with "%.1f", or "%.0f" for discrete parameters) and fires when the text changes.
class CBaseParamTextViewer : public virtual IParamTextViewer, public virtual Core::IUpdate
{
public:
    // Shows param (which must outlive it or be replaced through Connect); the text is the formatter's whole.
    explicit CBaseParamTextViewer(IConstParam& param);
    // Stops listening to the parameter, its description and the formatter.
    ~CBaseParamTextViewer() override;
    CBaseParamTextViewer(const CBaseParamTextViewer&) = delete;
    CBaseParamTextViewer& operator=(const CBaseParamTextViewer&) = delete;

    // Notified when the text changes.
    Core::IEventProvider& GetValueChangedEvents() override;
    // The current text, valid until the next change.
    const char* GetValue() const override;
    // The parameter shown.
    IConstParam& GetParam() override;
    // Re-fires the parameter's capture-begun event.
    Core::IEventProvider& GetBeginCaptureEvent() override;
    // Re-fires the parameter's capture-ended event.
    Core::IEventProvider& GetEndCaptureEvent() override;
    // The parameter's capture state.
    bool IsCapturing() const override;

    // Re-formats the value; notifies when the text changed.
    void Update() override;
    // Shows another parameter (null is ignored).
    void Connect(IConstParam* param);
    // The formatter, which widgets reconfigure; every change re-formats.
    Objects::CParamDataToText& GetFormatter() { return m_formatter; }

protected:
    // What becomes of the blanks the formatter leaves at the end of the text (the one before an empty "{unit}").
    enum class ETrailingBlanks
    {
        eKept,
        eDropped
    };
    // Shows param, the formatter's trailing blanks kept or dropped.
    CBaseParamTextViewer(IConstParam& param, ETrailingBlanks trailingBlanks);

    // Stores text as the current one without notifying.
    void StoreText(const char* text) { m_text = text; }
    // Notifies the text-changed event.
    void NotifyTextChanged() { m_textChanged.Notify(); }

private:
    void OnParamInfoChanged();
    void OnParamCaptureBegun();
    void OnParamCaptureEnded();
    void AddParamListeners();
    void RemoveParamListeners();

    Objects::CParamDataToText m_formatter;
    const ETrailingBlanks m_trailingBlanks;
    Core::CCharString m_text;
    IConstParam* m_param;
    // Set by every formatting, so a change of description formats once.
    bool m_formatted = false;
    Core::CEventProvider m_textChanged;
    // Made when first listened to: a text is seldom asked about captures.
    Core::TLazyEvent<Core::CEventProvider> m_captureBegun;
    Core::TLazyEvent<Core::CEventProvider> m_captureEnded;
    Core::TMethodCommand<CBaseParamTextViewer, &CBaseParamTextViewer::Update> m_updateListener;
    Core::TMethodCommand<CBaseParamTextViewer, &CBaseParamTextViewer::OnParamCaptureBegun> m_beginListener;
    Core::TMethodCommand<CBaseParamTextViewer, &CBaseParamTextViewer::OnParamCaptureEnded> m_endListener;
    Core::TMethodCommand<CBaseParamTextViewer, &CBaseParamTextViewer::OnParamInfoChanged> m_infoListener;
};

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
