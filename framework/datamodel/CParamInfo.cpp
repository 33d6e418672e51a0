/*
 * Holds a parameter's type, texts, range, default and formatter, and tells listeners about
 * changes. A formatter is always present: the constructor makes one when given none, copying
 * clones the source's, and SetValueToText refuses null. The copy constructors and CopyFrom share
 * CopyFields, but only CopyFrom notifies. Setters store before they notify, so a listener that
 * calls the getters sees the new state.
 */
#include "framework/datamodel/CParamInfo.h"

#include "framework/foundation/core/StringFunctions.h"

#include "framework/datamodel/CParamValueToText.h"

#include <cstring>

namespace Morvik {
namespace DataModel {
namespace Objects {

namespace {

using Morvik::Core::CopyText;
using Morvik::Core::ReplaceText;

// True when value compares less or greater than stored (never with a NaN).
bool Differs(float value, float stored)
{
    return value < stored || value > stored;
}

} // namespace

CParamInfo::CParamInfo(int type, float min, float max, float defaultValue, const char* name, const char* unit,
    const char* comment, IParamValueToText* valueToText, bool owned)
    : m_type(type)
    , m_name(CopyText(name))
    , m_unit(CopyText(unit))
    , m_comment(CopyText(comment))
    , m_min(min)
    , m_max(max)
    , m_default(defaultValue)
{
    // When owned is false, the caller must keep valueToText alive as long as this info uses it.
    // The formatter made here prints 2.6 as "3" for type 1 and as "2.60" for type 2.
    if (valueToText)
        m_valueToText.Set(valueToText, owned ? 1 : 0);
    else
        m_valueToText.Set(new CParamValueToText(IsDiscreteType(type) ? "%.0f" : "%.2f", false, "{value}"), 1);
}

CParamInfo::CParamInfo(const CParamInfo& other)
    : IConstObjectInfo()
    , IConstParamInfo()
    , IObjectInfo()
    , IParamInfo()
    , m_type(other.m_type)
    , m_min(0.0f)
    , m_max(0.0f)
    , m_default(0.0f)
{
    // Overwrites the zeros above; a new object has no listeners, so nothing is notified.
    CopyFields(other);
}

CParamInfo::CParamInfo(const IConstParamInfo& other)
    : m_type(other.GetType()), m_min(0.0f), m_max(0.0f), m_default(0.0f)
{
    CopyFields(other);
}

CParamInfo::~CParamInfo() = default;

CParamInfo& CParamInfo::operator=(const CParamInfo& other)
{
    CopyFrom(other);
    return *this;
}

CParamInfo& CParamInfo::operator=(const IConstParamInfo& other)
{
    CopyFrom(other);
    return *this;
}

const char* CParamInfo::GetName() const
{
    return m_name.get();
}
const char* CParamInfo::GetComment() const
{
    return m_comment.get();
}
Core::IEventProvider& CParamInfo::GetInfoChangedEvents() const
{
    return m_infoChanged;
}
int CParamInfo::GetType() const
{
    return m_type;
}
const char* CParamInfo::GetUnit() const
{
    return m_unit.get();
}
const IParamValueToText& CParamInfo::GetValueToText() const
{
    // Dereferenced without a test, so code that sets m_valueToText must keep passing a non-null
    // object.
    return *m_valueToText.Get();
}
float CParamInfo::GetMin() const
{
    return m_min;
}
float CParamInfo::GetDefault() const
{
    return m_default;
}
float CParamInfo::GetMax() const
{
    return m_max;
}

void CParamInfo::SetType(int type)
{
    if (type == m_type)
        return;
    m_type = type;
    Notify();
}

void CParamInfo::SetName(const char* name)
{
    ReplaceText(m_name, name);
    Notify();
}

void CParamInfo::SetUnit(const char* unit)
{
    ReplaceText(m_unit, unit);
    Notify();
}

void CParamInfo::SetComment(const char* comment)
{
    ReplaceText(m_comment, comment);
    Notify();
}

void CParamInfo::SetMin(float min)
{
    // A NaN does not count as different, so it is ignored here and the old minimum stays.
    if (!Differs(min, m_min))
        return;
    m_min = min;
    Notify();
}

void CParamInfo::SetDefault(float value)
{
    if (!Differs(value, m_default))
        return;
    m_default = value;
    Notify();
}

void CParamInfo::SetMax(float max)
{
    if (!Differs(max, m_max))
        return;
    m_max = max;
    Notify();
}

void CParamInfo::SetValueToText(IParamValueToText* valueToText, bool owned)
{
    // The info must always hold a formatter.
    if (!valueToText)
        return;
    m_valueToText.Set(valueToText, owned ? 1 : 0);
    Notify();
}

void CParamInfo::CopyFrom(const IConstParamInfo& source)
{
    // CopyFields would otherwise replace the very texts it is reading. A self-copy therefore sends
    // no notice either.
    if (&source == this)
        return;
    CopyFields(source);
    Notify();
}

void CParamInfo::CopyFields(const IConstParamInfo& source)
{
    ReplaceText(m_comment, source.GetComment());
    m_default = source.GetDefault();
    m_max = source.GetMax();
    m_min = source.GetMin();
    ReplaceText(m_name, source.GetName());
    m_type = source.GetType();
    ReplaceText(m_unit, source.GetUnit());
    // The clone belongs to this info, so it stays valid after the source is destroyed.
    m_valueToText.Set(source.GetValueToText().Clone(), 1);
}

void CParamInfo::Notify()
{
    m_infoChanged.Notify();
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
