#pragma once

#include <memory>

#include "framework/datamodel/IParamInfo.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TOwnership.h"

#include <cstdint>

namespace Morvik {
namespace DataModel {
namespace Objects {

// The parameter description. Texts are owned copies or null; nothing ties
// minimum, maximum and default together.
class CParamInfo : public virtual IParamInfo
{
public:
    // Without a value-to-text object the info makes and owns a "{value}"
    // formatter ("%.0f" for the discrete types 0, 1 and 3, else "%.2f").
    CParamInfo(int type = 2, float min = 0.0f, float max = 0.0f, float defaultValue = 0.0f, const char* name = nullptr,
        const char* unit = nullptr, const char* comment = nullptr, IParamValueToText* valueToText = nullptr,
        bool owned = true);
    // A deep copy; the value-to-text is an owned clone.
    CParamInfo(const CParamInfo& other);
    // A deep copy made through the source's getters.
    explicit CParamInfo(const IConstParamInfo& other);
    // Frees the texts, drops the listeners, deletes an owned value-to-text.
    ~CParamInfo() override;
    // Same as CopyFrom.
    CParamInfo& operator=(const CParamInfo& other);
    // Same as CopyFrom.
    CParamInfo& operator=(const IConstParamInfo& other);

    // The name (may be null).
    const char* GetName() const override;
    // The comment (may be null).
    const char* GetComment() const override;
    // The event notified after each change.
    Core::IEventProvider& GetInfoChangedEvents() const override;
    // The type code.
    int GetType() const override;
    // The unit (may be null).
    const char* GetUnit() const override;
    // The value-to-text object, never null.
    const IParamValueToText& GetValueToText() const override;
    // The minimum.
    float GetMin() const override;
    // The default value.
    float GetDefault() const override;
    // The maximum.
    float GetMax() const override;

    // Stores the code; notifies when it differs.
    void SetType(int type) override;
    // Replaces the name (null clears it); notifies on every call.
    void SetName(const char* name) override;
    // Replaces the unit; notifies on every call.
    void SetUnit(const char* unit) override;
    // Replaces the comment; notifies on every call.
    void SetComment(const char* comment) override;
    // Stores the minimum when it compares less or greater; notifies then.
    void SetMin(float min) override;
    // Stores the default when it compares less or greater; notifies then.
    void SetDefault(float value) override;
    // Stores the maximum when it compares less or greater; notifies then.
    void SetMax(float max) override;
    // Replaces the value-to-text (deleting an owned one) and notifies; null is ignored.
    void SetValueToText(IParamValueToText* valueToText, bool owned) override;
    // Copies every property (the value-to-text as an owned clone), notifies once.
    void CopyFrom(const IConstParamInfo& source) override;

private:
    // Copies the source's properties without notifying.
    void CopyFields(const IConstParamInfo& source);
    void Notify();

    int32_t m_type;
    std::unique_ptr<char[]> m_name;
    std::unique_ptr<char[]> m_unit;
    std::unique_ptr<char[]> m_comment;
    float m_min;
    float m_max;
    float m_default;
    Core::TOwnership<IParamValueToText> m_valueToText;
    mutable Core::CEventProvider m_infoChanged;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
