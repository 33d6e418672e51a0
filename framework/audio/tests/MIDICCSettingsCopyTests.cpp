/*
 * Checks that CopyMIDICCSettings carries values from one collection of settings to another without
 * changing the target's length. Make derives the values from an index and a base number, so source
 * and target differ and a mixed-up index shows. A counter on the target's first element tells how
 * many changes arrived there.
 */
#include "framework/audio/CMIDICCSetting.h"
#include "framework/audio/MIDICCSettingsCopy.h"
#include "framework/foundation/containers/TDynamicCollection.h"
#include "framework/foundation/core/ICommand.h"

#include <gtest/gtest.h>

using namespace Morvik;
using namespace Morvik::Audio::Plugin;

namespace {
typedef CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting> Settings;

Settings Make(int count, int base)
{
    Settings v;
    // The elements must exist before the loop can fill them through GetAt.
    v.GetElements().Resize(count, true);
    for (int i = 0; i < count; ++i) {
        // Wraps into 1 to 16: for the first element, base 10 gives channel 11 and base 50 gives 1
        // + 50 % 16 = 3.
        v.GetAt(i).SetChannel(1 + (base + i) % 16);
        v.GetAt(i).SetNumber(base + i);
        v.GetAt(i).SetMin(static_cast<float>(base));
        v.GetAt(i).SetMax(static_cast<float>(base + 10));
    }
    return v;
}

struct CCounter : Core::ICommand
{
    void Execute() override { ++count; }
    int count = 0;
};
} // namespace

TEST(MIDICCSettingsCopy, CopiesTheSmallerCountThroughTheSetters)
{
    const Settings source = Make(3, 10);
    Settings target = Make(5, 50);
    CCounter changes;
    target.GetAt(0).GetChangedEvent().AddListener(changes);
    // Set on elements 1 and 2, not on element 0, so the enabled state and the curve add nothing to
    // the event count below.
    const_cast<Settings&>(source).GetAt(1).Enable(true);
    const_cast<Settings&>(source).GetAt(2).SetCurve(DataModel::Objects::eCurveExp3);
    CopyMIDICCSettings(source, target);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(source.GetAt(i).GetChannel(), target.GetAt(i).GetChannel());
        EXPECT_EQ(source.GetAt(i).IsEnabled(), target.GetAt(i).IsEnabled());
        EXPECT_EQ(source.GetAt(i).GetNumber(), target.GetAt(i).GetNumber());
        EXPECT_EQ(source.GetAt(i).GetCurve(), target.GetAt(i).GetCurve());
        EXPECT_EQ(source.GetAt(i).GetMin(), target.GetAt(i).GetMin());
        EXPECT_EQ(source.GetAt(i).GetMax(), target.GetAt(i).GetMax());
    }
    // Elements 3 and 4 lie past the source's three and keep 50 + 3 and 50 + 4.
    EXPECT_EQ(53, target.GetAt(3).GetNumber());
    EXPECT_EQ(54, target.GetAt(4).GetNumber());
    EXPECT_EQ(5, target.GetCount());
    // Channel, number, max and min changed: four events.
    EXPECT_EQ(4, changes.count);
    target.GetAt(0).GetChangedEvent().RemoveListener(&changes);

    Settings unchanged = Make(2, 7);
    // An empty source copies nothing and does not shrink the target.
    CopyMIDICCSettings(Settings(), unchanged);
    EXPECT_EQ(7, unchanged.GetAt(0).GetNumber());
    EXPECT_EQ(2, unchanged.GetCount());
}
