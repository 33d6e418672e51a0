#pragma once

#include "framework/datamodel/TICaptureValue.h"
#include "framework/foundation/core/CCapture.h"
#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/CEventProvider.h"

namespace Morvik {
namespace DataModel {

// An observable text without description, for the editor's and the text
// widgets' own texts. Unlike a string capture it notifies on every set, so
// a reader redraws even when the same text is set again.
class CCaptureText : public virtual TICaptureValue<const char*>, public Core::CCapture
{
public:
    // Holds a copy of text (null gives the empty text); not captured.
    explicit CCaptureText(const char* text = nullptr);
    // Drops the listeners without telling them.
    ~CCaptureText() override;

    CCaptureText(const CCaptureText&) = delete;
    CCaptureText& operator=(const CCaptureText&) = delete;

    // The event notified after each SetValue.
    Core::IEventProvider& GetValueChangedEvents() override;
    // The text, "" when empty (never null).
    const char* GetValue() const override;
    // Stores a copy of text (null gives the empty text) and notifies once,
    // changed or not.
    void SetValue(const char* text) override;

private:
    Core::CCharString m_text;
    Core::CEventProvider m_valueChanged;
};

} // namespace DataModel
} // namespace Morvik
