/*
 * Checks snapshots that are written against an earlier one, the reference, and report whether a
 * written value differed from it. Each write is compared with the reference's value of the same
 * name; the unchanged state starts out true when there is a reference, turns false at a difference
 * and stays so until it is reset. Equal values can be shared between snapshots, so several tests
 * destroy one of them and then read the other. The last test covers the buffer that holds a single
 * value, with its kinds and its rules for equality.
 */
#include "framework/foundation/serialization/CIncrementalDataBuffer.h"
#include "framework/foundation/serialization/CIncrementalMemDataObject.h"
#include "framework/foundation/serialization/ISerializable.h"
#include "framework/foundation/serialization/ValueKind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace Morvik::Serialization;

namespace {

// A nested object of two ints.
class CPair : public ISerializable
{
public:
    CPair(int a = 0, int b = 0) : a(a), b(b) { }
    bool Serialize(IWriteDataStream& stream) const override
    {
        // Both fields are written even if the first write fails, so the pair's layout does not
        // depend on an early failure.
        bool ok = stream.WriteInt("a", a);
        return stream.WriteInt("b", b) && ok;
    }
    bool DeSerialize(const IReadDataStream& stream) override
    {
        bool ok = stream.ReadInt("a", a);
        return stream.ReadInt("b", b) && ok;
    }
    int a;
    int b;
};

// Writes an int, a text and a nested pair.
void WriteThree(IWriteDataStream& stream, int i, const char* text, const CPair& pair)
{
    // Reference and snapshot are written through this one function, so their names and kinds match
    // and only the arguments can make a difference.
    stream.WriteInt("i", i);
    stream.WriteString("t", text);
    stream.WriteObject("o", pair);
}

// A nested object whose Serialize fails.
class CFailing : public ISerialize
{
public:
    bool Serialize(IWriteDataStream& stream) const override
    {
        // Writes a value before failing, so the nested object already has content when it has to
        // be thrown away.
        stream.WriteInt("x", 1);
        return false;
    }
};

TEST(SnapshotTest, WithoutReferenceNeverUnchanged)
{
    CIncrementalMemDataObject snapshot(nullptr);
    EXPECT_FALSE(snapshot.IsUnchanged());
    snapshot.WriteInt("i", 1);
    EXPECT_FALSE(snapshot.IsUnchanged());
}

TEST(SnapshotTest, SameValuesAreSharedAndSurviveTheReference)
{
    std::unique_ptr<CIncrementalMemDataObject> reference(new CIncrementalMemDataObject(nullptr));
    WriteThree(*reference, 5, "text", CPair(1, 2));
    CIncrementalMemDataObject snapshot(reference.get());
    // With a reference the state is true before anything is written; writes can only take it away.
    EXPECT_TRUE(snapshot.IsUnchanged());
    WriteThree(snapshot, 5, "text", CPair(1, 2));
    EXPECT_TRUE(snapshot.IsUnchanged());

    // The reference is destroyed before the values are read, so anything the snapshot shares with
    // it must live on without it.
    reference.reset();
    snapshot.SetReference(nullptr);
    int i = 0;
    char* text = nullptr;
    CPair pair;
    EXPECT_TRUE(snapshot.ReadInt("i", i));
    EXPECT_TRUE(snapshot.ReadString("t", text));
    EXPECT_TRUE(snapshot.ReadObject("o", pair));
    EXPECT_EQ(i, 5);
    EXPECT_STREQ(text, "text");
    EXPECT_EQ(pair.a, 1);
    EXPECT_EQ(pair.b, 2);
    // ReadString gives the caller a copy allocated with new[], which the caller has to free with
    // delete[].
    delete[] text;
}

// A snapshot outlives its reference without pointing at it: written again, it stores its own values and
// counts as changed, as a snapshot without reference does.
TEST(SnapshotTest, TheReferenceGoingLeavesTheSnapshotWithoutOne)
{
    std::unique_ptr<CIncrementalMemDataObject> reference(new CIncrementalMemDataObject(nullptr));
    WriteThree(*reference, 5, "text", CPair(1, 2));
    CIncrementalMemDataObject snapshot(reference.get());
    WriteThree(snapshot, 5, "text", CPair(1, 2));
    EXPECT_TRUE(snapshot.IsUnchanged());
    reference.reset();
    // No call was made on the snapshot since the last check. The destruction of its reference
    // alone turns the answer to false.
    EXPECT_FALSE(snapshot.IsUnchanged());
    snapshot.Clear();
    // With a living reference, clearing and resetting would make the snapshot count as unchanged
    // again; here it must stay false.
    snapshot.ResetUnchanged();
    EXPECT_FALSE(snapshot.IsUnchanged()) << "no reference any more";
    WriteThree(snapshot, 6, "text", CPair(1, 2));
    int i = 0;
    EXPECT_TRUE(snapshot.ReadInt("i", i));
    EXPECT_EQ(6, i);
}

TEST(SnapshotTest, OneChangedNestedValueIsAChange)
{
    CIncrementalMemDataObject reference(nullptr);
    WriteThree(reference, 5, "text", CPair(1, 2));
    std::unique_ptr<CIncrementalMemDataObject> snapshot(new CIncrementalMemDataObject(&reference));
    // Only the pair's second number differs, 3 against 2. The difference lies inside the nested
    // object but has to reach the outer snapshot's state.
    WriteThree(*snapshot, 5, "text", CPair(1, 3));
    EXPECT_FALSE(snapshot->IsUnchanged());
    CPair pair;
    EXPECT_TRUE(snapshot->ReadObject("o", pair));
    EXPECT_EQ(pair.a, 1);
    EXPECT_EQ(pair.b, 3);
    // The reference keeps its own values.
    EXPECT_TRUE(reference.ReadObject("o", pair));
    EXPECT_EQ(pair.b, 2);
    // Now the snapshot goes first. The reference must still read its own pair, including the 1
    // that was equal on both sides.
    snapshot.reset();
    EXPECT_TRUE(reference.ReadObject("o", pair));
    EXPECT_EQ(pair.a, 1);
}

TEST(SnapshotTest, WhatCountsAsAChange)
{
    struct SCase
    {
        const char* what;
        // Plain function pointers are enough because the lambdas capture nothing.
        void (*reference)(IWriteDataStream&);
        void (*snapshot)(IWriteDataStream&);
        bool unchanged;
    };
    // The kind counts as well as the value: 0.5 as a float and 0.5 as a double differ. A NaN
    // passes as equal to 2.0, so a number that turns into NaN is not reported as a change.
    const SCase cases[] = {
        {"same int", [](IWriteDataStream& s) { s.WriteInt("x", 3); }, [](IWriteDataStream& s) { s.WriteInt("x", 3); },
            true},
        {"other int", [](IWriteDataStream& s) { s.WriteInt("x", 3); }, [](IWriteDataStream& s) { s.WriteInt("x", 4); },
            false},
        {"float then double", [](IWriteDataStream& s) { s.WriteFloat("x", 0.5f); },
            [](IWriteDataStream& s) { s.WriteDouble("x", 0.5); }, false},
        {"NaN against a double", [](IWriteDataStream& s) { s.WriteDouble("x", 2.0); },
            [](IWriteDataStream& s) { s.WriteDouble("x", std::nan("")); }, true},
        {"null text against null text", [](IWriteDataStream& s) { s.WriteString("x", nullptr); },
            [](IWriteDataStream& s) { s.WriteString("x", nullptr); }, true},
        {"empty text against null text", [](IWriteDataStream& s) { s.WriteString("x", nullptr); },
            [](IWriteDataStream& s) { s.WriteString("x", ""); }, false},
        {"same bytes", [](IWriteDataStream& s) { s.WriteData("x", "abc", 3); },
            [](IWriteDataStream& s) { s.WriteData("x", "abc", 3); }, true},
        {"empty block again", [](IWriteDataStream& s) { s.WriteData("x", "abc", 0); },
            [](IWriteDataStream& s) { s.WriteData("x", "abc", 0); }, true},
        {"shorter block", [](IWriteDataStream& s) { s.WriteData("x", "abc", 3); },
            [](IWriteDataStream& s) { s.WriteData("x", "abc", 2); }, false},
        {"same bool", [](IWriteDataStream& s) { s.WriteBool("x", true); },
            [](IWriteDataStream& s) { s.WriteBool("x", true); }, true},
        {"new name", [](IWriteDataStream& s) { s.WriteInt("x", 3); }, [](IWriteDataStream& s) { s.WriteInt("y", 3); },
            false},
        {"value dropped (not noticed)",
            [](IWriteDataStream& s) {
                // Comparison happens as values are written. Nothing is written for "y" in the
                // snapshot, so its absence is never compared and the state stays true.
                s.WriteInt("x", 3);
                s.WriteInt("y", 4);
            },
            [](IWriteDataStream& s) { s.WriteInt("x", 3); }, true},
        {"reordered",
            [](IWriteDataStream& s) {
                s.WriteInt("x", 3);
                s.WriteInt("y", 4);
            },
            [](IWriteDataStream& s) {
                // Values are matched by name and not by position, so writing them in another order
                // is no change.
                s.WriteInt("y", 4);
                s.WriteInt("x", 3);
            },
            true},
        {"object then int", [](IWriteDataStream& s) { s.WriteObject("x", CPair()); },
            [](IWriteDataStream& s) { s.WriteInt("x", 0); }, false},
        {"int then object", [](IWriteDataStream& s) { s.WriteInt("x", 0); },
            [](IWriteDataStream& s) { s.WriteObject("x", CPair()); }, false},
    };
    for (const SCase& c : cases) {
        CIncrementalMemDataObject reference(nullptr);
        c.reference(reference);
        CIncrementalMemDataObject snapshot(&reference);
        c.snapshot(snapshot);
        EXPECT_EQ(snapshot.IsUnchanged(), c.unchanged) << c.what;
    }
}

TEST(SnapshotTest, SecondWriteOfANameKeepsTheSecondValue)
{
    CIncrementalMemDataObject reference(nullptr);
    reference.WriteInt("x", 1);
    CIncrementalMemDataObject snapshot(&reference);
    snapshot.WriteInt("x", 1);
    // The first write equals the reference's value and may share it. The second must replace it in
    // the snapshot alone, which is why the reference is read again below.
    snapshot.WriteInt("x", 2);
    int x = 0;
    EXPECT_TRUE(snapshot.ReadInt("x", x));
    EXPECT_EQ(x, 2);
    EXPECT_TRUE(reference.ReadInt("x", x));
    EXPECT_EQ(x, 1);
}

TEST(SnapshotTest, KindsAreNotConvertedAndReadsUseOnlyTheOwnValues)
{
    CIncrementalMemDataObject reference(nullptr);
    reference.WriteInt("only", 1);
    CIncrementalMemDataObject snapshot(&reference);
    snapshot.WriteDouble("d", 0.5);
    int i = 7;
    EXPECT_FALSE(snapshot.ReadInt("d", i));
    EXPECT_EQ(i, 7);
    // "only" exists in the reference but was never written here. The reference serves for
    // comparison and is not a fallback for reads, so i keeps its 7.
    EXPECT_FALSE(snapshot.ReadInt("only", i));
    EXPECT_FALSE(snapshot.Contains("only"));
    EXPECT_TRUE(snapshot.Contains("d"));
}

TEST(SnapshotTest, FailedNestedObjectIsNotStored)
{
    CIncrementalMemDataObject snapshot(nullptr);
    // An int is stored under the same name first. The failed object write removes it too, so
    // neither the old value nor a half-written object is left.
    snapshot.WriteInt("o", 1);
    EXPECT_FALSE(snapshot.WriteObject("o", CFailing()));
    EXPECT_FALSE(snapshot.Contains("o"));
}

TEST(SnapshotTest, ClearResetAndRewrite)
{
    CIncrementalMemDataObject reference(nullptr);
    WriteThree(reference, 1, "a", CPair(1, 1));
    CIncrementalMemDataObject snapshot(&reference);
    WriteThree(snapshot, 2, "a", CPair(1, 1));
    EXPECT_FALSE(snapshot.IsUnchanged());
    snapshot.Clear();
    // Clear drops the values but not the verdict: the state is still changed from the 2 written
    // above. A snapshot that is to be reused needs both Clear and ResetUnchanged before it is
    // written again.
    EXPECT_FALSE(snapshot.IsUnchanged());
    EXPECT_FALSE(snapshot.Contains("i"));
    snapshot.ResetUnchanged();
    WriteThree(snapshot, 1, "a", CPair(1, 1));
    EXPECT_TRUE(snapshot.IsUnchanged());
    EXPECT_TRUE(snapshot.Remove("i"));
    // Removing a name that is already gone also returns true, so the result does not tell whether
    // there was anything to remove.
    EXPECT_TRUE(snapshot.Remove("i"));
    EXPECT_FALSE(snapshot.Contains("i"));
    snapshot.SetReference(nullptr);
    EXPECT_FALSE(snapshot.IsUnchanged());
}

TEST(SnapshotTest, ChainOfSnapshotsSharesAcrossGenerations)
{
    // Three generations; the middle one goes first, as the history drops it.
    std::unique_ptr<CIncrementalMemDataObject> first(new CIncrementalMemDataObject(nullptr));
    WriteThree(*first, 1, "keep", CPair(7, 8));
    std::unique_ptr<CIncrementalMemDataObject> second(new CIncrementalMemDataObject(first.get()));
    // Only "i" changes from the first to the second generation. "t" and "o" stay equal through all
    // three, so the third may still be using values that came from the first.
    WriteThree(*second, 2, "keep", CPair(7, 8));
    CIncrementalMemDataObject third(second.get());
    WriteThree(third, 2, "keep", CPair(7, 8));
    EXPECT_TRUE(third.IsUnchanged());
    // The generations are destroyed from the oldest on, and each later one drops its reference
    // only after that reference is gone, so SetReference must not touch the old one.
    first.reset();
    second->SetReference(nullptr);
    second.reset();
    third.SetReference(nullptr);
    CPair pair;
    char* text = nullptr;
    EXPECT_TRUE(third.ReadObject("o", pair));
    EXPECT_TRUE(third.ReadString("t", text));
    EXPECT_EQ(pair.b, 8);
    EXPECT_STREQ(text, "keep");
    delete[] text;
}

TEST(IncrementalDataBufferTest, GettersAndEquality)
{
    CIncrementalDataBuffer buffer;
    EXPECT_EQ(buffer.GetKind(), kValueKindNone);
    bool b = false;
    EXPECT_FALSE(buffer.GetBool(b));
    buffer.SetString(nullptr);
    // A non-null marker that is never dereferenced; it shows that GetString really stores null and
    // does not leave the pointer as it was.
    char* text = reinterpret_cast<char*>(1);
    EXPECT_TRUE(buffer.GetString(text));
    EXPECT_EQ(text, nullptr);
    // The cast picks the text overload, since a bare nullptr does not say which kind is meant.
    EXPECT_TRUE(buffer.IsEqual(static_cast<const char*>(nullptr)));
    // Setting a new value changes the buffer's kind, so one buffer can go from text to a block and
    // then to a float.
    buffer.SetData("xy", 2);
    void* block = nullptr;
    int size = 0;
    EXPECT_TRUE(buffer.GetData(block, size));
    EXPECT_EQ(size, 2);
    // GetData returns a copy that the caller owns. It must be cast back to char before delete[],
    // because a void pointer cannot be deleted properly.
    delete[] static_cast<char*>(block);
    EXPECT_TRUE(buffer.IsEqual("xy", 2));
    EXPECT_FALSE(buffer.IsEqual("xz", 2));
    buffer.SetFloat(1.0f);
    // A float NaN passes as equal to the stored 1.0f, as in the table above, while 1.0 does not
    // because it is a double.
    EXPECT_TRUE(buffer.IsEqual(std::nanf("")));
    EXPECT_FALSE(buffer.IsEqual(1.0));
}

} // namespace
