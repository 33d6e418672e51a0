#pragma once

#include "framework/datamodel/IParamValueToText.h"
#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/CEventProvider.h"

#include <cstdint>

namespace Morvik {
namespace DataModel {
namespace Objects {

// The number formatter: a template in which "{value}" stands for the number,
// a printf format, optional engineering prefixes and optional rounding to
// significant digits.
class CParamValueToText : public virtual IParamValueToText
{
public:
    // Copies format and template; significant digits off.
    CParamValueToText(const char* format, bool useUnitPrefixes, const char* text);
    // Copies the settings; the copy has a fresh change event.
    CParamValueToText(const CParamValueToText& other);
    // Drops the listeners without telling them.
    ~CParamValueToText() override;
    CParamValueToText& operator=(const CParamValueToText&) = delete;

    // The template expanded for value.
    void ValueToText(float value, char** text) const override;
    // A copy with the same settings.
    IParamValueToText* Clone() const override;

    // The event notified when a setting changes.
    Core::IEventProvider& GetChangedEvent();
    // Replaces the template; notifies when it differs.
    void SetText(const char* text);
    // Replaces the number format; notifies when it differs.
    void SetFormat(const char* format);
    // Switches the engineering prefixes; notifies on change.
    void SetUseUnitPrefixes(bool use);
    // Sets the significant digits (0 or less: no rounding); notifies on change.
    void SetSignificantDigits(int digits);
    // The template.
    const char* GetText() const { return m_text.GetString(); }
    // The number format.
    const char* GetFormat() const { return m_format.GetString(); }
    // Whether engineering prefixes are used.
    bool GetUseUnitPrefixes() const { return m_useUnitPrefixes; }
    // The significant digits, -1 when off.
    int GetSignificantDigits() const { return m_significantDigits; }

    // Appends x formatted by the number settings.
    void FormatNumber(Core::CCharString& out, float x) const;

protected:
    // Appends what a placeholder (braces included) stands for; this class
    // knows "{value}" only and copies any other placeholder unchanged.
    virtual void AppendPlaceholder(Core::CCharString& out, const Core::CCharString& token, float value) const;
    // Notifies the change event.
    void NotifyChanged();

private:
    Core::CCharString m_text;
    Core::CCharString m_format;
    bool m_useUnitPrefixes;
    Core::CEventProvider m_changed;
    int32_t m_significantDigits = -1;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
