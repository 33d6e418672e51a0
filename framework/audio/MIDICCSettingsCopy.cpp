/*
 * Copies controller settings pairwise by index, writing into the setting objects the destination
 * already holds.
 */
#include "framework/audio/MIDICCSettingsCopy.h"

#include "framework/audio/IMIDICCSetting.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

void CopyMIDICCSettings(
    const Containers::TIConstVector<IMIDICCSetting>& source, Containers::TIVector<IMIDICCSetting>& destination)
{
    // With 3 source and 5 destination settings n is 3, and the destination's settings at 3 and 4
    // keep their values.
    const int n = source.GetCount() < destination.GetCount() ? source.GetCount() : destination.GetCount();
    for (int i = 0; i < n; ++i) {
        const IMIDICCSetting& from = source.GetAt(i);
        IMIDICCSetting& to = destination.GetAt(i);
        to.SetChannel(from.GetChannel());
        to.Enable(from.IsEnabled());
        to.SetNumber(from.GetNumber());
        to.SetCurve(from.GetCurve());
        to.SetMax(from.GetMax());
        to.SetMin(from.GetMin());
    }
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
