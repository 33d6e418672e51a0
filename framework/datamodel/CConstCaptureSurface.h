#pragma once

#include "framework/datamodel/CSurfaceInfo.h"
#include "framework/datamodel/TIConstCaptureObject.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TOwnershipWithClone.h"
#include "framework/math/IBinaryFunction.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// An observable two-argument function with its description, read-only
// through this class (CCaptureSurface adds the setters). Never holds null.
class CConstCaptureSurface : public virtual TIConstCaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo>
{
public:
    // Holds function with owned; a null function holds an owned copy of
    // the library's Average.
    explicit CConstCaptureSurface(const Math::IBinaryFunction* function = nullptr, bool owned = false);
    // Deletes an owned function; drops the listeners without telling them.
    ~CConstCaptureSurface() override;

    CConstCaptureSurface(const CConstCaptureSurface&) = delete;
    CConstCaptureSurface& operator=(const CConstCaptureSurface&) = delete;

    // Notified after each replacement of the function.
    Core::IEventProvider& GetValueChangedEvents() override;
    // The held function.
    const Math::IBinaryFunction& GetValue() const override;
    // The description.
    const IConstSurfaceInfo& GetInfo() const override;
    // The description.
    IConstSurfaceInfo& GetInfo() override;
    // The capture-begun event.
    Core::IEventProvider& GetBeginCaptureEvent() override;
    // The capture-ended event.
    Core::IEventProvider& GetEndCaptureEvent() override;
    // Whether an edit runs.
    bool IsCapturing() const override;

    // The description itself, for the creator to configure.
    CSurfaceInfo& GetSurfaceInfo() { return m_info; }

protected:
    CSurfaceInfo m_info;
    Core::TOwnershipWithClone<const Math::IBinaryFunction> m_surface;
    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_captureBegun;
    Core::CEventProvider m_captureEnded;
    bool m_captured;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
