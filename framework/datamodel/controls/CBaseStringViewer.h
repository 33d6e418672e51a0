#pragma once

#include "framework/datamodel/controls/StringTypes.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TCommand.h"

namespace Morvik {
namespace DataModel {
namespace Controls {

// A rebindable proxy of a string: its value and description are those of the
// string connected, its value-changed event re-fires that string's; its
// capture face is its own.
class CBaseStringViewer : public virtual IConstString
{
public:
    // Follows text (which must outlive it or be replaced through Connect).
    explicit CBaseStringViewer(IConstString& text);
    // Stops listening to the string.
    ~CBaseStringViewer() override;
    CBaseStringViewer(const CBaseStringViewer&) = delete;
    CBaseStringViewer& operator=(const CBaseStringViewer&) = delete;

    // Notified when the connected string's text changes.
    Core::IEventProvider& GetValueChangedEvents() override;
    // The connected string's text (never cached).
    const char* GetValue() const override;
    // The connected string's description.
    const Objects::IConstStringInfo& GetInfo() const override;
    // The connected string's description.
    Objects::IConstStringInfo& GetInfo() override;
    // Notified when the own edit begins.
    Core::IEventProvider& GetBeginCaptureEvent() override;
    // Notified when the own edit ends.
    Core::IEventProvider& GetEndCaptureEvent() override;
    // Whether the own edit runs.
    bool IsCapturing() const override;

    // Follows another string; notifies only when the visible text differs.
    void Connect(IConstString* text);

protected:
    // Sets the own capture flag and notifies; false when unchanged.
    bool ChangeCaptured(bool captured);
    // Clears the own capture flag without notifying; true when it was set.
    bool ChangeCapturedQuietly();

private:
    void OnValueChanged();

    bool m_captured = false;
    Core::CEventProvider m_captureBegun;
    Core::CEventProvider m_captureEnded;
    Core::CEventProvider m_valueChanged;
    IConstString* m_string;
    Core::TCommand<CBaseStringViewer> m_listener;
};

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
