#pragma once

#include <memory>

#include "framework/datamodel/IConstProductInfo.h"
#include "framework/foundation/core/CEventProvider.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// An immutable product description; a text not given reads as null.
class CProductInfo : public virtual IConstProductInfo
{
public:
    // Copies each text that is not null.
    CProductInfo(const char* name, const char* version, const char* copyright, const char* comment);
    // Copies the four texts of another description.
    explicit CProductInfo(const IConstProductInfo& other);
    // Copies the four texts of another product info.
    CProductInfo(const CProductInfo& other);
    // Frees the texts.
    ~CProductInfo() override;
    CProductInfo& operator=(const CProductInfo&) = delete;

    // The name (may be null).
    const char* GetName() const override;
    // The comment (may be null).
    const char* GetComment() const override;
    // An event that never fires: the description never changes.
    Core::IEventProvider& GetInfoChangedEvents() const override;
    // The version (may be null).
    const char* GetVersion() const override;
    // The copyright line (may be null).
    const char* GetCopyright() const override;

private:
    std::unique_ptr<char[]> m_name;
    std::unique_ptr<char[]> m_version;
    std::unique_ptr<char[]> m_copyright;
    std::unique_ptr<char[]> m_comment;
    mutable Core::CEventProvider m_infoChanged;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
