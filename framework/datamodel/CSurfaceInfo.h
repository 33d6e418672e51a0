#pragma once

#include <memory>

#include "framework/datamodel/CParamInfo.h"
#include "framework/datamodel/IConstSurfaceInfo.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TCommand.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// The description of a surface. A change of any axis info is relayed to the
// surface info's own event.
class CSurfaceInfo : public virtual IConstSurfaceInfo
{
public:
    // Copies both texts when not null; blank axes (type 2, range 0 to 0).
    explicit CSurfaceInfo(const char* name = nullptr, const char* comment = nullptr);
    // Frees the texts and stops relaying.
    ~CSurfaceInfo() override;

    CSurfaceInfo(const CSurfaceInfo&) = delete;
    CSurfaceInfo& operator=(const CSurfaceInfo&) = delete;

    // The name (may be null).
    const char* GetName() const override;
    // The comment (may be null).
    const char* GetComment() const override;
    // Notified after any change of the texts or the axes.
    Core::IEventProvider& GetInfoChangedEvents() const override;
    // The x axis.
    const IConstParamInfo& GetXInfo() const override;
    // The x axis.
    const IParamInfo& GetXParamInfo() const override;
    // The y axis.
    const IConstParamInfo& GetYInfo() const override;
    // The y axis.
    const IParamInfo& GetYParamInfo() const override;
    // The z axis.
    const IConstParamInfo& GetZInfo() const override;
    // The z axis.
    const IParamInfo& GetZParamInfo() const override;
    // The x axis, for configuration.
    CParamInfo& GetXInfo();
    // The y axis, for configuration.
    CParamInfo& GetYInfo();
    // The z axis, for configuration.
    CParamInfo& GetZInfo();

    // Replaces the name (null clears it) and notifies.
    void SetName(const char* name);
    // Replaces the comment (null clears it) and notifies.
    void SetDescription(const char* comment);
    // Copies info into the x axis (notifying through the relay).
    void SetXInfo(const IConstParamInfo& info);
    // Copies info into the y axis (notifying through the relay).
    void SetYInfo(const IConstParamInfo& info);
    // Copies info into the z axis (notifying through the relay).
    void SetZInfo(const IConstParamInfo& info);

private:
    void OnAxisInfoChanged();

    CParamInfo m_xInfo;
    CParamInfo m_yInfo;
    CParamInfo m_zInfo;
    std::unique_ptr<char[]> m_name;
    std::unique_ptr<char[]> m_comment;
    mutable Core::CEventProvider m_infoChanged;
    Core::TCommand<CSurfaceInfo> m_relay;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
