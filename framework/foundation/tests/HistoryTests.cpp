/*
 * A small serializable target is changed, recorded and moved back and forth to check
 * CIncrementalHistoryManager. The manager writes the target when a snapshot is taken and reads it
 * back on Undo and Redo, so a test changes the target first and records afterwards. Listeners on
 * the two state events append to one shared log, which shows what fired and in which order. The
 * events follow changes of CanUndo and CanRedo, not single steps. A last target calls back into
 * the history during a restore.
 */
#include "framework/foundation/serialization/CIncrementalHistoryManager.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Morvik::Serialization;
using Morvik::Core::ICommand;

namespace {

// The object whose states are recorded: a value, a text and a nested pair.
class CTarget : public ISerializable
{
public:
    bool Serialize(IWriteDataStream& stream) const override
    {
        bool ok = stream.WriteInt("version", 1);
        // The write stands before "&& ok", so it runs even after an earlier failure, while ok
        // stays false once it is false.
        ok = stream.WriteInt("value", value) && ok;
        ok = stream.WriteString("name", name.c_str()) && ok;
        // The temporary lives until WriteObject returns, so it can serve only during that call.
        ok = stream.WriteObject("nested", CNested(this)) && ok;
        ++serializations;
        return ok;
    }
    bool DeSerialize(const IReadDataStream& stream) override
    {
        bool ok = stream.ReadInt("value", value);
        // ReadString hands over an array that is freed here. A null text is read as empty, and
        // delete[] on null does nothing, so the failing branch needs no handling of its own.
        char* text = nullptr;
        if (stream.ReadString("name", text))
            name = text ? text : "";
        else
            ok = false;
        delete[] text;
        CNestedReader reader(this);
        ok = stream.ReadObject("nested", reader) && ok;
        return ok;
    }

    // Tests that undo to the start expect these initial values, so changing them changes the
    // expected results.
    int value = 0;
    std::string name = "init";
    int x = 0;
    mutable int serializations = 0;

private:
    // Puts x one level down, so that the history has to restore values inside a nested object too.
    // Writing needs only a const target, while the reader below changes it.
    class CNested : public ISerialize
    {
    public:
        explicit CNested(const CTarget* target) : m_target(target) { }
        bool Serialize(IWriteDataStream& stream) const override { return stream.WriteInt("x", m_target->x); }

    private:
        const CTarget* m_target;
    };
    class CNestedReader : public IDeSerialize
    {
    public:
        explicit CNestedReader(CTarget* target) : m_target(target) { }
        bool DeSerialize(const IReadDataStream& stream) override { return stream.ReadInt("x", m_target->x); }

    private:
        CTarget* m_target;
    };
};

// Counts its runs and records them in a shared log.
class CCounter : public ICommand
{
public:
    // Keeps a reference to the log and the bare name pointer, so both must outlive the counter;
    // the fixture passes string literals.
    CCounter(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) { }
    void Execute() override
    {
        ++count;
        m_log.push_back(m_name);
    }
    int count = 0;

private:
    std::vector<std::string>& m_log;
    const char* m_name;
};

class HistoryTest : public ::testing::Test
{
protected:
    HistoryTest() : history(&target), undoChanged(log, "undo"), redoChanged(log, "redo")
    {
        history.UndoStateChangedEvent().AddListener(&undoChanged);
        history.RedoStateChangedEvent().AddListener(&redoChanged);
    }
    ~HistoryTest() override
    {
        // The counters are declared after the history and so are destroyed before it. Without this
        // its events would still point at listeners that are gone.
        history.UndoStateChangedEvent().RemoveListener(&undoChanged);
        history.RedoStateChangedEvent().RemoveListener(&redoChanged);
    }

    // Changes the target and records it.
    void Record(int value)
    {
        target.value = value;
        history.TakeSnapshot();
    }

    // Members are built in this order: the history takes the address of target, and both counters
    // bind to log. Each has to come after what it refers to.
    CTarget target;
    CIncrementalHistoryManager history;
    std::vector<std::string> log;
    CCounter undoChanged;
    CCounter redoChanged;
};

TEST_F(HistoryTest, FirstSnapshotAllowsNeitherUndoNorRedo)
{
    // The first snapshot is only the starting state, with nothing before it to return to, so
    // neither flag changes and no event fires.
    history.TakeSnapshot();
    EXPECT_EQ(history.GetCount(), 1);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_TRUE(log.empty());
}

TEST_F(HistoryTest, SecondSnapshotAfterAChangeAllowsUndo)
{
    history.TakeSnapshot();
    Record(1);
    EXPECT_TRUE(history.CanUndo());
    EXPECT_EQ(undoChanged.count, 1);
    EXPECT_EQ(redoChanged.count, 0);
    // Undo was possible already, so a further snapshot does not fire the event again.
    Record(2);
    EXPECT_EQ(undoChanged.count, 1);
}

TEST_F(HistoryTest, SnapshotWithoutChangeRecordsNothing)
{
    history.TakeSnapshot();
    // The target equals the current snapshot, so no second entry is made.
    history.TakeSnapshot();
    EXPECT_EQ(history.GetCount(), 1);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(log.empty());
}

TEST_F(HistoryTest, UndoAndRedoRestoreTheTarget)
{
    // Three states are recorded as value, name and x: 0, "init", 0; then 0, "second", 5; then 3,
    // "second", 5. No step changes all the values, so a restore must also bring back those that a
    // step left alone.
    history.TakeSnapshot();
    target.name = "second";
    target.x = 5;
    history.TakeSnapshot();
    Record(3);
    history.Undo();
    EXPECT_EQ(target.value, 0);
    EXPECT_EQ(target.name, "second");
    EXPECT_EQ(target.x, 5);
    history.Undo();
    EXPECT_EQ(target.name, "init");
    EXPECT_EQ(target.x, 0);
    EXPECT_FALSE(history.CanUndo());
    history.Undo(); // nothing earlier
    EXPECT_EQ(target.name, "init");
    history.Redo();
    history.Redo();
    EXPECT_EQ(target.value, 3);
    EXPECT_EQ(target.name, "second");
    EXPECT_FALSE(history.CanRedo());
    history.Redo(); // nothing later
    EXPECT_EQ(target.value, 3);
    // The second snapshot makes undo possible, the first Undo makes redo possible, the second Undo
    // ends undo, the first Redo brings it back and the second Redo ends redo. The calls with
    // nowhere to go add no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"undo", "redo", "undo", "undo", "redo"}));
}

TEST_F(HistoryTest, ChangeAfterUndoDropsTheRedoBranch)
{
    history.TakeSnapshot();
    Record(1);
    Record(2);
    history.Undo();
    EXPECT_TRUE(history.CanRedo());
    log.clear();
    // The states are 0, 1, 2 with 1 current. Recording 7 drops 2 and leaves 0, 1, 7, so the count
    // is 3 again. Undo was possible before and still is, so only the redo event fires.
    Record(7);
    EXPECT_EQ(history.GetCount(), 3);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(log, (std::vector<std::string>{"redo"}));
    history.Undo();
    EXPECT_EQ(target.value, 1);
}

TEST_F(HistoryTest, NoChangeAfterUndoKeepsTheRedoBranch)
{
    history.TakeSnapshot();
    Record(1);
    Record(2);
    history.Undo();
    log.clear();
    // The target still equals the current state, 1, so there is nothing to record and no reason to
    // drop the later state.
    history.TakeSnapshot();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(history.CanRedo());
    history.Redo();
    EXPECT_EQ(target.value, 2);
}

TEST_F(HistoryTest, DepthLimitKeepsTheNewestSnapshots)
{
    // No starting snapshot is taken here, so value 1 is the first state. Five records at depth 3
    // leave 3, 4 and 5, and two undos reach the oldest.
    history.SetMaxDepth(3);
    for (int i = 1; i <= 5; ++i)
        Record(i);
    EXPECT_EQ(history.GetCount(), 3);
    history.Undo();
    history.Undo();
    EXPECT_EQ(target.value, 3);
    EXPECT_FALSE(history.CanUndo());
    history.Redo();
    history.Redo();
    EXPECT_EQ(target.value, 5);
}

TEST_F(HistoryTest, LoweringTheDepthDropsOneSnapshotPerRecordedChange)
{
    for (int i = 1; i <= 5; ++i)
        Record(i);
    // Setting the limit drops nothing by itself. Recording 6 then adds one state and drops one,
    // which turns 1 to 5 into 2 to 6 and keeps the count at 5.
    history.SetMaxDepth(2);
    EXPECT_EQ(history.GetCount(), 5);
    Record(6);
    EXPECT_EQ(history.GetCount(), 5);
    // The oldest state left is value 2, whose values were written against the dropped one.
    for (int i = 0; i < 4; ++i)
        history.Undo();
    EXPECT_EQ(target.value, 2);
    EXPECT_EQ(target.name, "init");
}

// The oldest snapshot left at the depth limit was written against the one dropped: made current and
// written again, it stands alone (a sanitizer run sees any read of the dropped one).
TEST_F(HistoryTest, TheOldestSnapshotLeftAtTheDepthLimitIsWrittenAgainAlone)
{
    history.SetMaxDepth(2);
    for (int i = 1; i <= 4; ++i)
        Record(i);
    history.Undo();
    EXPECT_EQ(target.value, 3);
    target.value = 30;
    // States 3 and 4 are left and 3 is current. It is rewritten as 30, while 4 must still restore
    // correctly afterwards.
    history.UpdateCurrent();
    history.Redo();
    EXPECT_EQ(target.value, 4);
    history.Undo();
    EXPECT_EQ(target.value, 30);
    EXPECT_EQ(target.name, "init");
    EXPECT_FALSE(history.CanUndo());
}

TEST_F(HistoryTest, DepthZeroKeepsNothing)
{
    history.SetMaxDepth(0);
    Record(1);
    Record(2);
    EXPECT_EQ(history.GetCount(), 0);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(HistoryTest, DepthOneNeverAllowsUndo)
{
    // Each new snapshot replaces the only one kept, so there is never an earlier state and no
    // event fires.
    history.SetMaxDepth(1);
    Record(1);
    Record(2);
    EXPECT_EQ(history.GetCount(), 1);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(log.empty());
}

TEST_F(HistoryTest, UpdateCurrentOnAnEmptyHistoryRecordsTheFirstSnapshot)
{
    // With no current snapshot to replace, the call acts like a first TakeSnapshot.
    history.UpdateCurrent();
    EXPECT_EQ(history.GetCount(), 1);
    EXPECT_FALSE(history.CanUndo());
}

TEST_F(HistoryTest, UpdateCurrentReplacesTheStateWithoutAStep)
{
    history.TakeSnapshot();
    Record(1);
    Record(2);
    history.Undo();
    target.value = 10;
    log.clear();
    // The states 0, 1, 2 become 0, 10, 2. Both neighbours must keep their own values although the
    // state between them was rewritten.
    history.UpdateCurrent();
    EXPECT_EQ(history.GetCount(), 3);
    EXPECT_TRUE(log.empty());
    history.Redo();
    EXPECT_EQ(target.value, 2);
    history.Undo();
    EXPECT_EQ(target.value, 10);
    history.Undo();
    EXPECT_EQ(target.value, 0);
}

TEST_F(HistoryTest, ClearHistoryFiresRedoThenUndo)
{
    history.TakeSnapshot();
    Record(1);
    Record(2);
    // One step back makes both directions possible, so clearing changes both flags and both events
    // fire. At either end of the history only one would.
    history.Undo();
    log.clear();
    history.ClearHistory();
    EXPECT_EQ(log, (std::vector<std::string>{"redo", "undo"}));
    EXPECT_EQ(history.GetCount(), 0);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    history.TakeSnapshot();
    EXPECT_EQ(history.GetCount(), 1);
}

TEST_F(HistoryTest, ManyStepsOfALargeStateStayConsistent)
{
    // Of 300 states the last 128 stay, values 173 to 300, which allows 127 undos. x is i / 10 and
    // changes only every tenth step, so in the other steps it must come through unchanged.
    history.SetMaxDepth(128);
    for (int i = 1; i <= 300; ++i) {
        target.value = i;
        target.x = i / 10;
        history.TakeSnapshot();
    }
    EXPECT_EQ(history.GetCount(), 128);
    int steps = 0;
    while (history.CanUndo()) {
        history.Undo();
        ++steps;
        EXPECT_EQ(target.value, 300 - steps);
        EXPECT_EQ(target.x, (300 - steps) / 10);
    }
    EXPECT_EQ(steps, 127);
}

TEST(HistoryWithoutTargetTest, IgnoresEveryOperationButQueriesAndClear)
{
    // Without a target there is nothing to write or restore, so the snapshot and step calls do
    // nothing. The queries, ClearHistory and the events still work.
    CIncrementalHistoryManager history(nullptr);
    history.TakeSnapshot();
    history.UpdateCurrent();
    history.Undo();
    history.Redo();
    EXPECT_EQ(history.GetCount(), 0);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    history.ClearHistory();
    (void)history.UndoStateChangedEvent();
    (void)history.RedoStateChangedEvent();
}

} // namespace

namespace {

// A target whose restore sets off a step, as an edit that a restored value ends would.
class CSteppingTarget : public CTarget
{
public:
    bool DeSerialize(const IReadDataStream& stream) override
    {
        const bool ok = CTarget::DeSerialize(stream);
        // Makes the target differ from the state just restored. If they were equal, TakeSnapshot
        // would record nothing anyway and the test would prove nothing.
        value += 100;
        // Null until the test links the two, so a target without a history can still be restored.
        // Both calls below run while the history's own Undo or Redo is in progress.
        if (history) {
            history->TakeSnapshot();
            history->UpdateCurrent();
        }
        return ok;
    }
    CIncrementalHistoryManager* history = nullptr;
};

} // namespace

// A restore is no step: what it sets off records nothing, and the redo branch stays.
TEST(HistoryRestoreTest, StepsTheRestoreSetsOffAreNotRecorded)
{
    CSteppingTarget target;
    CIncrementalHistoryManager history(&target);
    history.SetMaxDepth(2);
    // The history needs the target's address first, so the link back can only be set once both
    // exist.
    target.history = &history;
    history.TakeSnapshot();
    target.value = 1;
    history.TakeSnapshot();
    ASSERT_EQ(2, history.GetCount());
    history.Undo();
    // Undo restores 0 and the override adds 100; Redo later restores 1 and gives 101. The
    // remaining redo step shows that the snapshot taken inside the restore was ignored.
    EXPECT_EQ(100, target.value);
    EXPECT_EQ(2, history.GetCount());
    EXPECT_TRUE(history.CanRedo());
    history.Redo();
    EXPECT_EQ(101, target.value);
    EXPECT_TRUE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}
