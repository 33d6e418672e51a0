/*
 * Keeps a curve's two axis infos, texts and default curve, and reports their changes through one
 * event. m_relay listens to both axes, so an edit made directly on an axis also reaches this
 * object's listeners. Without a stored default curve, a constant is built on demand from the y
 * axis's default and dropped when an axis changes. Assign suspends the relay to turn many changes
 * into one notification.
 */
#include "framework/datamodel/CCurveInfo.h"

#include "framework/foundation/core/StringFunctions.h"

#include "framework/math/CConstantFunction.h"

#include <cstring>

using Morvik::Core::CopyText;
using Morvik::Core::ReplaceText;

namespace Morvik {
namespace DataModel {
namespace Objects {

CCurveInfo::CCurveInfo(const char* name, const char* comment)
    : m_name(CopyText(name)), m_comment(CopyText(comment)), m_relay(this, &CCurveInfo::OnAxisInfoChanged)
{
    SubscribeAxisInfos();
}

// The clone is stored even if other only had a constant made from its y default. With a y default
// of 0.5 the copy keeps a curve at 0.5, also when its own y default later becomes 0.8.
CCurveInfo::CCurveInfo(const IConstCurveInfo& other)
    : m_xInfo(other.GetXInfo())
    , m_yInfo(other.GetYInfo())
    , m_name(CopyText(other.GetName()))
    , m_comment(CopyText(other.GetComment()))
    , m_relay(this, &CCurveInfo::OnAxisInfoChanged)
    , m_defaultCurve(other.GetDefaultCurve().Clone())
{
    SubscribeAxisInfos();
}

// A constructor taking the interface is no copy constructor, and the implicit one would be deleted
// because of the unique_ptr members. The cast keeps this from delegating to itself.
CCurveInfo::CCurveInfo(const CCurveInfo& other) : CCurveInfo(static_cast<const IConstCurveInfo&>(other))
{
}

CCurveInfo::~CCurveInfo()
{
    // Members are destroyed in reverse order, so m_relay goes before the axis infos; unhooking it
    // first leaves them no pointer to a dead listener.
    UnsubscribeAxisInfos();
    ReleaseCurves();
}

CCurveInfo& CCurveInfo::operator=(const CCurveInfo& other)
{
    Assign(other);
    return *this;
}

CCurveInfo& CCurveInfo::operator=(const IConstCurveInfo& other)
{
    Assign(other);
    return *this;
}

const char* CCurveInfo::GetName() const
{
    return m_name.get();
}
const char* CCurveInfo::GetComment() const
{
    return m_comment.get();
}
Core::IEventProvider& CCurveInfo::GetInfoChangedEvents() const
{
    return m_infoChanged;
}
const IConstParamInfo& CCurveInfo::GetXInfo() const
{
    return m_xInfo;
}
const IParamInfo& CCurveInfo::GetXParamInfo() const
{
    return m_xInfo;
}
const IConstParamInfo& CCurveInfo::GetYInfo() const
{
    return m_yInfo;
}
const IParamInfo& CCurveInfo::GetYParamInfo() const
{
    return m_yInfo;
}
CParamInfo& CCurveInfo::GetXInfo()
{
    return m_xInfo;
}
CParamInfo& CCurveInfo::GetYInfo()
{
    return m_yInfo;
}

const Math::IFunction& CCurveInfo::GetDefaultCurve() const
{
    if (m_defaultCurve)
        return *m_defaultCurve;
    // Built on first use and kept, so repeated calls return the same object until an axis change
    // or Assign discards it.
    if (!m_constantDefault)
        m_constantDefault = std::make_unique<Math::CConstantFunction>(m_yInfo.GetDefault());
    return *m_constantDefault;
}

void CCurveInfo::SetXInfo(const IConstParamInfo& info)
{
    m_xInfo.CopyFrom(info);
}

void CCurveInfo::SetYInfo(const IConstParamInfo& info)
{
    m_yInfo.CopyFrom(info);
}

void CCurveInfo::SetName(const char* name)
{
    ReplaceText(m_name, name);
    m_infoChanged.Notify();
}

void CCurveInfo::SetDescription(const char* comment)
{
    ReplaceText(m_comment, comment);
    m_infoChanged.Notify();
}

void CCurveInfo::Assign(const IConstCurveInfo& other)
{
    if (&other == this)
        return;
    // The default curve may belong to other; clone it before anything changes.
    std::unique_ptr<Math::IFunction> curve(other.GetDefaultCurve().Clone());
    // With the relay attached, changes to the axes during copying could reach listeners while the
    // object is half old, half new.
    UnsubscribeAxisInfos();
    m_xInfo.CopyFrom(other.GetXInfo());
    m_yInfo.CopyFrom(other.GetYInfo());
    ReplaceText(m_comment, other.GetComment());
    ReplaceText(m_name, other.GetName());
    // The relay is off, so the cached constant is not dropped by OnAxisInfoChanged and must go
    // here.
    ReleaseCurves();
    m_defaultCurve = std::move(curve);
    SubscribeAxisInfos();
    m_infoChanged.Notify();
}

void CCurveInfo::SubscribeAxisInfos()
{
    m_xInfo.GetInfoChangedEvents().AddListener(&m_relay);
    m_yInfo.GetInfoChangedEvents().AddListener(&m_relay);
}

void CCurveInfo::UnsubscribeAxisInfos()
{
    m_xInfo.GetInfoChangedEvents().RemoveListener(&m_relay);
    m_yInfo.GetInfoChangedEvents().RemoveListener(&m_relay);
}

void CCurveInfo::ReleaseCurves()
{
    m_defaultCurve.reset();
    m_constantDefault.reset();
}

void CCurveInfo::OnAxisInfoChanged()
{
    // Dropped before notifying, so a listener asking for the default curve gets the new value:
    // after a y default change from 0.5 to 0.8, a constant at 0.8. The x axis shares this handler
    // and causes a harmless rebuild.
    m_constantDefault.reset();
    m_infoChanged.Notify();
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
