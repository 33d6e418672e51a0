#pragma once

#include <memory>

#include "framework/datamodel/CParamInfo.h"
#include "framework/datamodel/IConstCurveInfo.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TCommand.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// The description of a curve. A change of either axis info is relayed to
// the curve info's own event.
class CCurveInfo : public virtual IConstCurveInfo
{
public:
    // Copies both texts when not null; blank axes (type 2, range 0 to 0).
    explicit CCurveInfo(const char* name = nullptr, const char* comment = nullptr);
    // A copy of any curve description, default curve cloned.
    CCurveInfo(const IConstCurveInfo& other);
    // A copy of another curve info.
    CCurveInfo(const CCurveInfo& other);
    // Frees texts and curves, unhooks the relay from the axes.
    ~CCurveInfo() override;
    // Same as Assign.
    CCurveInfo& operator=(const CCurveInfo& other);
    // Same as Assign.
    CCurveInfo& operator=(const IConstCurveInfo& other);

    // The name (may be null).
    const char* GetName() const override;
    // The comment (may be null).
    const char* GetComment() const override;
    // The event notified after each change.
    Core::IEventProvider& GetInfoChangedEvents() const override;
    // The x-axis info.
    const IConstParamInfo& GetXInfo() const override;
    // The x-axis info.
    const IParamInfo& GetXParamInfo() const override;
    // The y-axis info.
    const IConstParamInfo& GetYInfo() const override;
    // The y-axis info.
    const IParamInfo& GetYParamInfo() const override;
    // The stored default curve, else a constant at the y axis's default.
    const Math::IFunction& GetDefaultCurve() const override;

    // The x-axis info, modifiable.
    CParamInfo& GetXInfo();
    // The y-axis info, modifiable.
    CParamInfo& GetYInfo();
    // Copies a parameter info into the x axis.
    void SetXInfo(const IConstParamInfo& info);
    // Copies a parameter info into the y axis.
    void SetYInfo(const IConstParamInfo& info);
    // Replaces the name (null clears it) and notifies.
    void SetName(const char* name);
    // Replaces the comment (null clears it) and notifies.
    void SetDescription(const char* comment);
    // Copies axes, texts and default curve of another description, notifies once.
    void Assign(const IConstCurveInfo& other);

private:
    void SubscribeAxisInfos();
    void UnsubscribeAxisInfos();
    void ReleaseCurves();
    void OnAxisInfoChanged();

    CParamInfo m_xInfo;
    CParamInfo m_yInfo;
    std::unique_ptr<char[]> m_name;
    std::unique_ptr<char[]> m_comment;
    mutable Core::CEventProvider m_infoChanged;
    Core::TCommand<CCurveInfo> m_relay;
    std::unique_ptr<Math::IFunction> m_defaultCurve;
    mutable std::unique_ptr<Math::IFunction> m_constantDefault;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
