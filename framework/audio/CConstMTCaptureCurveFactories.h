#pragma once

#include "framework/audio/CMTCaptureCurveFactory.h"
#include "framework/foundation/containers/TDynamicCollection.h"
#include "framework/foundation/containers/TIConstValueVector.h"
#include "framework/foundation/containers/TIVector.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// One curve factory per curve of a filter, all locked by the owner's lock.
class CConstMTCaptureCurveFactories
    : public CoreUtilities::TDynamicCollection<CMTCaptureCurveFactory, DataModel::Objects::IConstCaptureCurveFactory>
{
public:
    // One factory per info, holding the filter's current curve of the same
    // index (when the filter has one) and then locked by ownerLock.
    CConstMTCaptureCurveFactories(Containers::TIVector<DataModel::Objects::IConstCurveInfo>& infos,
        const Containers::TIConstValueVector<const Math::IFunction&>& curves, Core::ILock* ownerLock);
    // Deletes the factories.
    ~CConstMTCaptureCurveFactories() override;

    // The factory of curve index, for the audio side to store new curves.
    CMTCaptureCurveFactory& GetFactory(int index) { return m_elements[index]; }
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
