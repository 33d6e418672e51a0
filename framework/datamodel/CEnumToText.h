#pragma once

#include "framework/datamodel/IParamValueToText.h"
#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/TDynamicVector.h"

#include <cstdint>

namespace Morvik {
namespace DataModel {
namespace Objects {

// The text of a discrete value taken from a ";"-separated list such as
// "Sine;Triangle"; values outside the list read "Out Of Bounds".
class CEnumToText : public virtual IParamValueToText
{
public:
    // Splits list at every ";" (empty pieces kept; null or "" gives no text);
    // the first text stands for firstValue.
    CEnumToText(const char* list, int firstValue);
    // Copies every text and the first value.
    CEnumToText(const CEnumToText& other);
    // Frees the texts.
    ~CEnumToText() override;
    CEnumToText& operator=(const CEnumToText&) = delete;

    // A copy of the text of the value rounded to the nearest integer.
    void ValueToText(float value, char** text) const override;
    // A copy of this enumeration.
    IParamValueToText* Clone() const override;

    // Number of texts.
    int GetCount() const { return m_texts.GetCount(); }
    // Text at index (0 .. count - 1, not checked).
    const char* GetText(int index) const { return m_texts[index].GetString(); }
    // The value the first text stands for.
    int GetFirstValue() const { return m_firstValue; }

private:
    Core::TDynamicVector<Core::CCharString, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<Core::CCharString>>
        m_texts;
    int32_t m_firstValue;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
