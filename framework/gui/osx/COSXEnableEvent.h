#pragma once

#include "framework/gui/IEnableEvent.h"
#include "framework/gui/osx/COSXNativeBoolEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

// An enable change read from a setEnabled: message.
class COSXEnableEvent : public virtual IEnableEvent
{
public:
    // The native message (not owned).
    explicit COSXEnableEvent(COSXNativeBoolEvent& native) : m_native(native) { }

    // The native message.
    INativeEvent& GetNativeEvent() const override { return m_native; }
    // The message's argument.
    bool IsEnabled() const override { return m_native.GetValue() != Platform::ObjC::NO; }

private:
    COSXNativeBoolEvent& m_native;
};

} // namespace Private
} // namespace GUI
} // namespace Morvik
