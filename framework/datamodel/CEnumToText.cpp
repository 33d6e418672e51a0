/*
 * Turns a number into one of a fixed list of texts by its position. The constructor cuts the list
 * once into m_texts, and later lookups only read it. Each text handed out is a fresh copy that the
 * caller releases with delete[].
 */
#include "framework/datamodel/CEnumToText.h"

#include "framework/foundation/core/CCharStringTokenizer.h"

#include <climits>

namespace Morvik {
namespace DataModel {
namespace Objects {

CEnumToText::CEnumToText(const char* list, int firstValue) : m_firstValue(firstValue)
{
    const Core::CCharString source(list);
    Core::CCharStringTokenizer tokenizer(source, ';');
    // Sized once: growing by one text at a time copied every text each time.
    int count = 0;
    for (tokenizer.First(); !tokenizer.IsAtEnd(); tokenizer.Next())
        ++count;
    m_texts.Resize(count, false);
    int n = 0;
    for (tokenizer.First(); !tokenizer.IsAtEnd(); tokenizer.Next())
        m_texts[n++] = tokenizer.GetToken();
}

CEnumToText::CEnumToText(const CEnumToText& other) : IParamValueToText(), m_firstValue(other.m_firstValue)
{
    m_texts.Resize(other.m_texts.GetCount(), true);
    for (int i = 0; i < m_texts.GetCount(); ++i)
        m_texts[i] = other.m_texts[i];
}

CEnumToText::~CEnumToText()
{
}

void CEnumToText::ValueToText(float value, char** text) const
{
    if (!text)
        return;
    static const Core::CCharString kOutOfBounds("Out Of Bounds");
    const double rounded = static_cast<double>(value) + 0.5;
    // NaN and values beyond the integers have no text.
    if (rounded > static_cast<double>(INT_MIN) && rounded < static_cast<double>(INT_MAX)) {
        // Widened to long long so that subtracting a large or negative m_firstValue cannot
        // overflow. With m_firstValue 1 and value 2.6, rounded is 3.1, the cast gives 3 and index
        // is 2, the third text.
        const long long index = static_cast<long long>(static_cast<int>(rounded)) - m_firstValue;
        if (index >= 0 && index < m_texts.GetCount()) {
            *text = m_texts[static_cast<int>(index)].Duplicate();
            return;
        }
    }
    *text = kOutOfBounds.Duplicate();
}

IParamValueToText* CEnumToText::Clone() const
{
    return new CEnumToText(*this);
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
