/*
 * Checks that an action runs its command only while enabled, that enabling and renaming fire
 * separate events, and that a description deletes a picture it owns but not one it borrows.
 * Counters on the events and a flag set by the picture's destructor record the outcome.
 */
#include "framework/datamodel/CAction.h"
#include "testsupport/datamodel/DataModelTestSupport.h"

#include <gtest/gtest.h>

using DataModelTest::CCounter;
using Morvik::DataModel::Objects::CAction;
using Morvik::DataModel::Objects::CActionInfo;

namespace {

struct CTarget
{
    int runs = 0;
    void Run() { ++runs; }
};

// A picture that tells when it is deleted.
class CPicture : public Morvik::Graphics::I2DGraphics
{
public:
    // The destructor writes through this reference, so the flag must outlive the picture.
    explicit CPicture(bool& deleted) : m_deleted(deleted) { }
    ~CPicture() override { m_deleted = true; }

private:
    bool& m_deleted;
};

TEST(ActionTest, RunsOnlyWhenEnabledAndHoldingACommand)
{
    CTarget target;
    CAction action(new Morvik::Core::TCommand<CTarget>(&target, &CTarget::Run), true);
    EXPECT_TRUE(action.IsEnabled());
    action.Execute();
    EXPECT_EQ(1, target.runs);
    CCounter enabled(action.EnabledChangedEvent());
    action.Enable(false);
    // Disabling twice is one change, so the count stays at 1.
    action.Enable(false);
    EXPECT_EQ(1, enabled.count);
    action.Execute();
    EXPECT_EQ(1, target.runs);

    // With no command held, Execute has only to return; nothing is counted here.
    CAction empty;
    empty.Execute();
}

TEST(ActionTest, RenamingFiresTheDescriptionsEventOnly)
{
    CAction action;
    CCounter enabled(action.EnabledChangedEvent());
    CCounter info(action.GetInfo().GetInfoChangedEvents());
    action.GetInfo().SetName("Undo");
    EXPECT_STREQ("Undo", action.GetInfo().GetName());
    EXPECT_EQ(1, info.count);
    EXPECT_EQ(0, enabled.count);
}

TEST(ActionInfoTest, OwnedPicturesAreDeletedOnReplacement)
{
    bool ownedDeleted = false;
    bool borrowedDeleted = false;
    CPicture borrowed(borrowedDeleted);
    {
        CActionInfo info("a", nullptr, new CPicture(ownedDeleted), true);
        CCounter changes(info.GetInfoChangedEvents());
        info.SetGraphics(&borrowed, false);
        EXPECT_TRUE(ownedDeleted);
        EXPECT_EQ(&borrowed, info.GetGraphics());
        info.SetGraphics(nullptr, false);
        EXPECT_FALSE(borrowedDeleted);
        // Neither swap of pictures fires the event that a new name does.
        EXPECT_EQ(0, changes.count);
    }
    EXPECT_FALSE(borrowedDeleted);
}

} // namespace
