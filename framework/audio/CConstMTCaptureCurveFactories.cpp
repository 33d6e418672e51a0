#include "framework/audio/CConstMTCaptureCurveFactories.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

CConstMTCaptureCurveFactories::CConstMTCaptureCurveFactories(
    Containers::TIVector<DataModel::Objects::IConstCurveInfo>& infos,
    const Containers::TIConstValueVector<const Math::IFunction&>& curves, Core::ILock* ownerLock)
{
    const int count = infos.GetCount();
    m_elements.Resize(count, true);
    for (int i = 0; i < count; ++i) {
        CMTCaptureCurveFactory& factory = m_elements[i];
        factory.SetInfo(&infos.GetAt(i));
        // Before the lock is set, so this takes no lock.
        if (i < curves.GetCount())
            factory.SetValue(curves.GetAt(i));
        factory.SetOwnerLock(ownerLock);
    }
}

CConstMTCaptureCurveFactories::~CConstMTCaptureCurveFactories() = default;

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
