#pragma once

#include "framework/datamodel/CConstCaptureSurface.h"
#include "framework/datamodel/TICaptureObject.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// A writable surface: every SetValue holds a private copy and notifies.
class CCaptureSurface : public CConstCaptureSurface,
                        public virtual TICaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo>
{
public:
    // The Average surface, owned.
    CCaptureSurface();
    // Deletes the held function.
    ~CCaptureSurface() override;

    // Holds a clone of surface (its own function included) and notifies once.
    void SetValue(const Math::IBinaryFunction& surface) override;
    // Begins an edit: sets the flag and notifies, unless already captured.
    void BeginCapture() override;
    // Ends an edit: clears the flag and notifies, unless not captured.
    void EndCapture() override;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
