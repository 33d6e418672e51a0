/*
 * Keeps a name and a comment and tells listeners when they are set. The setters notify on each
 * call, even for an equal text. CopyFrom replaces both texts through CopyTexts and sends a single
 * notice once both are in place.
 */
#include "framework/datamodel/CObjectInfo.h"

namespace Morvik {
namespace DataModel {

CObjectInfo::CObjectInfo(const char* name, const char* comment) : m_name(name), m_comment(comment)
{
}

CObjectInfo::CObjectInfo(const CObjectInfo& other)
    : IConstObjectInfo(), IObjectInfo(), m_name(other.m_name), m_comment(other.m_comment)
{
}

CObjectInfo::~CObjectInfo()
{
}

CObjectInfo& CObjectInfo::operator=(const CObjectInfo& other)
{
    // CopyFrom notifies even when given its own object, so self-assignment is stopped here and
    // stays silent.
    if (this != &other)
        CopyFrom(other);
    return *this;
}

const char* CObjectInfo::GetName() const
{
    return m_name.GetString();
}

const char* CObjectInfo::GetComment() const
{
    return m_comment.GetString();
}

Core::IEventProvider& CObjectInfo::GetInfoChangedEvents() const
{
    return m_infoChanged;
}

void CObjectInfo::SetName(const char* name)
{
    m_name.Set(name);
    NotifyChanged();
}

void CObjectInfo::SetComment(const char* comment)
{
    m_comment.Set(comment);
    NotifyChanged();
}

void CObjectInfo::CopyFrom(const IConstObjectInfo& source)
{
    CopyTexts(source);
    NotifyChanged();
}

void CObjectInfo::CopyTexts(const IConstObjectInfo& source)
{
    // Set would otherwise receive pointers into the very texts it replaces.
    if (&source == this)
        return;
    m_name.Set(source.GetName());
    m_comment.Set(source.GetComment());
}

void CObjectInfo::NotifyChanged()
{
    m_infoChanged.Notify();
}

} // namespace DataModel
} // namespace Morvik
