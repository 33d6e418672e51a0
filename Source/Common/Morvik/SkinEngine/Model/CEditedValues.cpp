#include "Source/Common/Morvik/SkinEngine/Model/CEditedValues.h"

namespace Morvik {
namespace SkinEngine {

CEditedValues::CBegun::CBegun(CEditedValues& owner, std::string id, Core::IConstCapture& value)
    : m_owner(owner), m_id(std::move(id)), m_value(value)
{
    m_value.GetBeginCaptureEvent().AddListener(this);
}

CEditedValues::CBegun::~CBegun()
{
    m_value.GetBeginCaptureEvent().RemoveListener(this);
}

CEditedValues::~CEditedValues()
{
    UnfollowAll();
}

void CEditedValues::Follow(const char* id, Core::IConstCapture& value)
{
    if (m_followed.find(id) != m_followed.end())
        return;
    m_followed.emplace(id, std::make_unique<CBegun>(*this, id, value));
}

void CEditedValues::Unfollow(const char* id)
{
    const auto followed = m_followed.find(id);
    if (followed != m_followed.end())
        m_followed.erase(followed);
    const auto edited = m_edited.find(id);
    if (edited != m_edited.end())
        m_edited.erase(edited);
}

void CEditedValues::UnfollowAll()
{
    m_followed.clear();
    m_edited.clear();
}

} // namespace SkinEngine
} // namespace Morvik
