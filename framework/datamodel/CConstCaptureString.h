#pragma once

#include "framework/datamodel/CStringInfo.h"
#include "framework/datamodel/TIConstCaptureObject.h"
#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/CEventProvider.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// An observable text with its description and capture state, read-only
// through this class (CCaptureString adds the setters).
class CConstCaptureString : public virtual TIConstCaptureObject<const char*, IConstStringInfo>
{
public:
    // Empty description and text, not captured, no listeners.
    CConstCaptureString();
    // Drops the listeners without telling them.
    ~CConstCaptureString() override;

    CConstCaptureString(const CConstCaptureString&) = delete;
    CConstCaptureString& operator=(const CConstCaptureString&) = delete;

    // The event notified after each change of the text.
    Core::IEventProvider& GetValueChangedEvents() override;
    // The text, "" when empty (never null).
    const char* GetValue() const override;
    // The description.
    const IConstStringInfo& GetInfo() const override;
    // The description.
    IConstStringInfo& GetInfo() override;
    // The event notified when an edit begins.
    Core::IEventProvider& GetBeginCaptureEvent() override;
    // The event notified when an edit ends.
    Core::IEventProvider& GetEndCaptureEvent() override;
    // Whether an edit is running.
    bool IsCapturing() const override;

    // The description itself, for the creator to fill.
    CStringInfo& GetStringInfo() { return m_info; }

protected:
    CStringInfo m_info;
    Core::CCharString m_text;
    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_captureBegun;
    Core::CEventProvider m_captureEnded;
    bool m_captured;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
