/*
 * Bundles two texts with three axis descriptions and merges their changes into one event. An edit
 * of an axis fires that axis's own event, which runs m_relay, which calls OnAxisInfoChanged, which
 * notifies m_infoChanged; the text setters notify it directly.
 */
#include "framework/datamodel/CSurfaceInfo.h"

#include "framework/foundation/core/StringFunctions.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CSurfaceInfo::CSurfaceInfo(const char* name, const char* comment)
    : m_name(Core::CopyText(name)), m_comment(Core::CopyText(comment)), m_relay(this, &CSurfaceInfo::OnAxisInfoChanged)
{
    m_xInfo.GetInfoChangedEvents().AddListener(&m_relay);
    m_yInfo.GetInfoChangedEvents().AddListener(&m_relay);
    m_zInfo.GetInfoChangedEvents().AddListener(&m_relay);
}

CSurfaceInfo::~CSurfaceInfo()
{
    // m_relay is declared after the axes and so destroyed before them; unregistering here keeps
    // the axis events from holding a pointer to a dead listener.
    m_xInfo.GetInfoChangedEvents().RemoveListener(&m_relay);
    m_yInfo.GetInfoChangedEvents().RemoveListener(&m_relay);
    m_zInfo.GetInfoChangedEvents().RemoveListener(&m_relay);
}

const char* CSurfaceInfo::GetName() const
{
    return m_name.get();
}
const char* CSurfaceInfo::GetComment() const
{
    return m_comment.get();
}
Core::IEventProvider& CSurfaceInfo::GetInfoChangedEvents() const
{
    return m_infoChanged;
}
const IConstParamInfo& CSurfaceInfo::GetXInfo() const
{
    return m_xInfo;
}
const IParamInfo& CSurfaceInfo::GetXParamInfo() const
{
    return m_xInfo;
}
const IConstParamInfo& CSurfaceInfo::GetYInfo() const
{
    return m_yInfo;
}
const IParamInfo& CSurfaceInfo::GetYParamInfo() const
{
    return m_yInfo;
}
const IConstParamInfo& CSurfaceInfo::GetZInfo() const
{
    return m_zInfo;
}
const IParamInfo& CSurfaceInfo::GetZParamInfo() const
{
    return m_zInfo;
}
// Edits made through this reference are reported too, since the relay listens on the axis itself.
CParamInfo& CSurfaceInfo::GetXInfo()
{
    return m_xInfo;
}
CParamInfo& CSurfaceInfo::GetYInfo()
{
    return m_yInfo;
}
CParamInfo& CSurfaceInfo::GetZInfo()
{
    return m_zInfo;
}

void CSurfaceInfo::SetName(const char* name)
{
    Core::ReplaceText(m_name, name);
    // Sent even when the new name equals the old one.
    m_infoChanged.Notify();
}

void CSurfaceInfo::SetDescription(const char* comment)
{
    Core::ReplaceText(m_comment, comment);
    m_infoChanged.Notify();
}

void CSurfaceInfo::SetXInfo(const IConstParamInfo& info)
{
    // No direct notification here: the axis's event already reaches m_infoChanged through the
    // relay, and another would tell listeners twice.
    m_xInfo.CopyFrom(info);
}
void CSurfaceInfo::SetYInfo(const IConstParamInfo& info)
{
    m_yInfo.CopyFrom(info);
}
void CSurfaceInfo::SetZInfo(const IConstParamInfo& info)
{
    m_zInfo.CopyFrom(info);
}

void CSurfaceInfo::OnAxisInfoChanged()
{
    m_infoChanged.Notify();
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
