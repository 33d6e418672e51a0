#pragma once

#include "framework/datamodel/IObjectInfo.h"
#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/CEventProvider.h"

namespace Morvik {
namespace DataModel {

// A description holding its name and comment as framework strings; an unset
// text reads as "", never as null.
class CObjectInfo : public virtual IObjectInfo
{
public:
    // Copies both texts (null gives ""); notifies nothing.
    explicit CObjectInfo(const char* name = nullptr, const char* comment = nullptr);
    // Copies the other's texts; the copy has no listener.
    CObjectInfo(const CObjectInfo& other);
    // Drops the listeners without telling them.
    ~CObjectInfo() override;
    // Copies the other's texts and notifies once; the listeners stay.
    CObjectInfo& operator=(const CObjectInfo& other);

    // The name, "" when unset.
    const char* GetName() const override;
    // The comment, "" when unset.
    const char* GetComment() const override;
    // The event notified after each change.
    Core::IEventProvider& GetInfoChangedEvents() const override;
    // Replaces the name (null clears it) and notifies once.
    void SetName(const char* name) override;
    // Replaces the comment (null clears it) and notifies once.
    void SetComment(const char* comment) override;
    // Copies the source's name and comment, then notifies once.
    virtual void CopyFrom(const IConstObjectInfo& source);

protected:
    // Copies the source's name and comment without notifying.
    void CopyTexts(const IConstObjectInfo& source);
    // Notifies the info-changed event.
    void NotifyChanged();

private:
    mutable Core::CEventProvider m_infoChanged;
    Core::CCharString m_name;
    Core::CCharString m_comment;
};

} // namespace DataModel
} // namespace Morvik
