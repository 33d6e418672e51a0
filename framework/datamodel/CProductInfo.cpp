/*
 * Keeps its own copies of four texts and hands out pointers into them, valid as long as the object
 * lives. The constructors all end in the four-text one and no method replaces a text afterwards,
 * so the change event accepts listeners but is not notified here.
 */
#include "framework/datamodel/CProductInfo.h"

#include "framework/foundation/core/StringFunctions.h"

#include <cstring>

using Morvik::Core::CopyText;

namespace Morvik {
namespace DataModel {
namespace Objects {

CProductInfo::CProductInfo(const char* name, const char* version, const char* copyright, const char* comment)
    : m_name(CopyText(name))
    , m_version(CopyText(version))
    , m_copyright(CopyText(copyright))
    , m_comment(CopyText(comment))
{
}

CProductInfo::CProductInfo(const IConstProductInfo& other)
    : CProductInfo(other.GetName(), other.GetVersion(), other.GetCopyright(), other.GetComment())
{
}

// The unique_ptr members rule out a default copy; going through the getters gives the copy its own
// texts and an event without listeners.
CProductInfo::CProductInfo(const CProductInfo& other)
    : CProductInfo(other.GetName(), other.GetVersion(), other.GetCopyright(), other.GetComment())
{
}

CProductInfo::~CProductInfo() = default;

const char* CProductInfo::GetName() const
{
    return m_name.get();
}
const char* CProductInfo::GetComment() const
{
    return m_comment.get();
}
Core::IEventProvider& CProductInfo::GetInfoChangedEvents() const
{
    return m_infoChanged;
}
const char* CProductInfo::GetVersion() const
{
    return m_version.get();
}
const char* CProductInfo::GetCopyright() const
{
    return m_copyright.get();
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
