/*
 * Checks a typed value cell, a named store of such cells, and the saving of both through the
 * stream interfaces. CMemDataObject is itself a stream, so the tests use it both as the object
 * being saved and as the place it is saved to. A saved store consists of an "ItemsCount" and, per
 * index, an "ItemName" text and an "Item" object in the form that CDataBuffer reads. Trees are
 * compared through Dump, whose text starts with the number of items.
 */
#include "framework/foundation/runtime/CObjectsFactory.h"
#include "framework/foundation/serialization/CDataBuffer.h"
#include "framework/foundation/serialization/CMemDataObject.h"
#include "framework/foundation/serialization/ValueKind.h"

#include "SerializationTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using namespace Morvik::Serialization;
using SerializationTest::CRandomTreeWriter;
using SerializationTest::CRecordingStream;
using SerializationTest::Dump;

namespace {

// Writes one int "x" and one text "t" into whatever stream it is given.
class CSmallObject : public ISerializable
{
public:
    bool Serialize(IWriteDataStream& stream) const override
    {
        // The result is kept so that the text is still written when the integer fails; putting ok
        // first in the return would skip that write.
        bool ok = stream.WriteInt("x", x);
        return stream.WriteString("t", t.c_str()) && ok;
    }
    bool DeSerialize(const IReadDataStream& stream) override
    {
        char* text = nullptr;
        bool ok = stream.ReadInt("x", x);
        // A successful read hands over an array that the caller must release with delete[]. It may
        // also deliver null, which is taken as an empty text and not as a failure.
        if (stream.ReadString("t", text)) {
            t = text ? text : "";
            delete[] text;
        } else {
            ok = false;
        }
        return ok;
    }
    int x = 0;
    std::string t;
};

// Fails its Serialize after writing one value.
class CFailingObject : public ISerialize
{
public:
    bool Serialize(IWriteDataStream& stream) const override
    {
        // The value goes out before the failure is reported, so the caller is left with a partly
        // written object.
        stream.WriteInt("partial", 1);
        return false;
    }
};

TEST(DataBufferTest, NewBufferHoldsNothingAndEveryGetterFails)
{
    CDataBuffer buffer;
    EXPECT_EQ(buffer.GetKind(), kValueKindNone);
    // The starting values differ from what a cleared result would hold, so a getter that wrote to
    // its output despite failing would be noticed.
    bool b = true;
    int i = 3;
    float f = 1;
    double d = 1;
    char* text = nullptr;
    void* block = nullptr;
    int size = 5;
    CSmallObject object;
    EXPECT_FALSE(buffer.GetBool(b));
    EXPECT_FALSE(buffer.GetInt(i));
    EXPECT_FALSE(buffer.GetFloat(f));
    EXPECT_FALSE(buffer.GetDouble(d));
    EXPECT_FALSE(buffer.GetString(text));
    EXPECT_FALSE(buffer.GetData(block, size));
    EXPECT_FALSE(buffer.GetObject(object));
    EXPECT_TRUE(b);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(size, 5);
}

TEST(DataBufferTest, EachKindReadsOnlyAsItself)
{
    CDataBuffer buffer;
    buffer.SetDouble(0.5);
    float f = 7;
    EXPECT_FALSE(buffer.GetFloat(f));
    EXPECT_EQ(f, 7);
    double d = 0;
    EXPECT_TRUE(buffer.GetDouble(d));
    EXPECT_EQ(d, 0.5);
    // Sizes are in bytes: 8 for a double, and below 4 for "abc", because the closing NUL is
    // counted.
    EXPECT_EQ(buffer.GetSize(), 8);

    buffer.SetString("abc");
    EXPECT_EQ(buffer.GetKind(), kValueKindString);
    EXPECT_EQ(buffer.GetSize(), 4);
    int i = 0;
    EXPECT_FALSE(buffer.GetInt(i));
}

TEST(DataBufferTest, IsEqualRules)
{
    CDataBuffer f;
    f.SetFloat(1.5f);
    EXPECT_TRUE(f.IsEqual(1.5f));
    EXPECT_FALSE(f.IsEqual(2.5f));
    EXPECT_FALSE(f.IsEqual(1.5)); // double against a float cell
    // NaN counts as equal to any number tried here, whether it is the argument, as against 1.5, or
    // the stored value, as against 3.0 below. Ordinary comparison would call both unequal.
    EXPECT_TRUE(f.IsEqual(std::numeric_limits<float>::quiet_NaN()));

    CDataBuffer d;
    d.SetDouble(std::nan(""));
    EXPECT_TRUE(d.IsEqual(3.0));

    CDataBuffer nullText;
    nullText.SetString(nullptr);
    EXPECT_TRUE(nullText.IsEqual(static_cast<const char*>(nullptr)));
    // Null and empty text are different values, in contrast to CSmallObject, which turns a null
    // into "".
    EXPECT_FALSE(nullText.IsEqual(""));
    CDataBuffer text;
    text.SetString("a");
    EXPECT_TRUE(text.IsEqual("a"));
    EXPECT_FALSE(text.IsEqual("ab"));
    EXPECT_FALSE(text.IsEqual(static_cast<const char*>(nullptr)));

    CDataBuffer data;
    const unsigned char bytes[] = {1, 2, 3};
    data.SetData(bytes, 3);
    EXPECT_TRUE(data.IsEqual(bytes, 3));
    EXPECT_FALSE(data.IsEqual(bytes, 2));
    CDataBuffer noData;
    noData.SetData(nullptr, 0);
    EXPECT_TRUE(noData.IsEqual(nullptr, 0));

    CDataBuffer b;
    b.SetBool(true);
    EXPECT_TRUE(b.IsEqual(true));
    EXPECT_FALSE(b.IsEqual(false));
    // The literal 1 selects an int comparison, and the kind of the cell decides before its value
    // does.
    EXPECT_FALSE(b.IsEqual(1));
}

TEST(DataBufferTest, FactoryCreatesBuffersByClassIdentifier)
{
    // The cast is unchecked, so the identifiers passed must name this very class. The unique_ptr
    // then owns the created buffer.
    std::unique_ptr<CDataBuffer> buffer(static_cast<CDataBuffer*>(
        Morvik::Runtime::CreateObject(Morvik::Runtime::ClassIds::CDataBuffer, Morvik::Runtime::ClassIds::CDataBuffer)));
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->GetKind(), kValueKindNone);
    EXPECT_STREQ(buffer->GetTypeId(), "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}");
}

TEST(DataBufferTest, DeSerializeRefusesValuesThatDoNotFitTheirKind)
{
    struct SCase
    {
        const char* what;
        bool writeType;
        int type;
        int size; // -1: no "value"
        bool expected;
    };
    // A fixed-size kind needs exactly its own byte count, so 3 bytes are refused for an int and 4
    // for a double. The text case stores 'a', 'b', 'c' without a closing NUL and is refused, while
    // a data block may be empty.
    const SCase cases[] = {
        {"int of 4 bytes", true, 2, 4, true},
        {"int of 3 bytes", true, 2, 3, false},
        {"double of 4 bytes", true, 4, 4, false},
        {"bool of 2 bytes", true, 1, 2, false},
        {"unknown kind", true, 9, 4, false},
        {"kind below none", true, -2, 0, false},
        {"no type", false, 0, 4, false},
        {"no value", true, 2, -1, false},
        {"text without NUL", true, 5, 3, false},
        {"empty data", true, 6, 0, true},
        {"object without nested value", true, 0, 4, false},
    };
    const char bytes[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    for (const SCase& c : cases) {
        CMemDataObject stream;
        if (c.writeType)
            stream.WriteInt("type", c.type);
        if (c.size >= 0)
            stream.WriteData("value", bytes, c.size);
        CDataBuffer buffer;
        // Filled beforehand, so that a refused load has to empty the buffer as well: afterwards
        // neither the kind nor the 77 may remain.
        buffer.SetInt(77);
        EXPECT_EQ(buffer.DeSerialize(stream), c.expected) << c.what;
        if (!c.expected) {
            EXPECT_EQ(buffer.GetKind(), kValueKindNone) << c.what;
            int i = 0;
            EXPECT_FALSE(buffer.GetInt(i)) << c.what;
        }
    }
}

TEST(MemDataObjectTest, NewObjectSavesItemsCountZeroOnly)
{
    CMemDataObject object;
    CRecordingStream recorded;
    EXPECT_TRUE(object.Serialize(recorded));
    ASSERT_EQ(recorded.values.size(), 1u);
    int count = -1;
    // The recorded value is raw bytes, so it is copied into an int instead of being read through a
    // cast pointer. The start value -1 keeps a missing copy from passing as zero.
    std::memcpy(&count, recorded.values.at("ItemsCount").bytes.data(), 4);
    EXPECT_EQ(count, 0);
}

TEST(MemDataObjectTest, StreamWithoutItemsCountLeavesItEmptyAndFails)
{
    CMemDataObject source;
    source.WriteInt("other", 1);
    CMemDataObject target;
    target.WriteInt("old", 1);
    // Loading drops the previous content even when it fails, so a caller cannot fall back on the
    // old items.
    EXPECT_FALSE(target.DeSerialize(source));
    EXPECT_FALSE(target.Contains("old"));
    EXPECT_EQ(Dump(target), "n=0");
}

TEST(MemDataObjectTest, EveryKindRoundTripsByName)
{
    CMemDataObject object;
    const unsigned char bytes[] = {0, 255, 7};
    EXPECT_TRUE(object.WriteBool("b", true));
    EXPECT_TRUE(object.WriteInt("i", -5));
    EXPECT_TRUE(object.WriteFloat("f", 0.1f));
    EXPECT_TRUE(object.WriteDouble("d", 0.5));
    EXPECT_TRUE(object.WriteString("s", "text"));
    EXPECT_TRUE(object.WriteData("data", bytes, 3));
    CSmallObject nested;
    nested.x = 42;
    nested.t = "in";
    EXPECT_TRUE(object.WriteObject("o", nested));

    bool b = false;
    int i = 0;
    float f = 0;
    double d = 0;
    char* s = nullptr;
    void* block = nullptr;
    int size = 0;
    CSmallObject read;
    EXPECT_TRUE(object.ReadBool("b", b));
    EXPECT_TRUE(object.ReadInt("i", i));
    EXPECT_TRUE(object.ReadFloat("f", f));
    EXPECT_TRUE(object.ReadDouble("d", d));
    EXPECT_TRUE(object.ReadString("s", s));
    EXPECT_TRUE(object.ReadData("data", block, size));
    EXPECT_TRUE(object.ReadObject("o", read));
    // Text and block arrive as arrays that now belong to the reader. They are wrapped before the
    // checks because ASSERT_EQ leaves the function on failure and would leak them.
    std::unique_ptr<char[]> ownedText(s);
    std::unique_ptr<char[]> ownedBlock(static_cast<char*>(block));
    EXPECT_TRUE(b);
    EXPECT_EQ(i, -5);
    EXPECT_EQ(f, 0.1f);
    EXPECT_EQ(d, 0.5);
    EXPECT_STREQ(s, "text");
    ASSERT_EQ(size, 3);
    EXPECT_EQ(std::memcmp(block, bytes, 3), 0);
    EXPECT_EQ(read.x, 42);
    EXPECT_EQ(read.t, "in");
}

TEST(MemDataObjectTest, KindsAreNotConverted)
{
    CMemDataObject object;
    // A float could hold 0.5 exactly, so the refusals below come from the kind and not from a loss
    // of precision.
    object.WriteDouble("x", 0.5);
    float f = 3;
    EXPECT_FALSE(object.ReadFloat("x", f));
    EXPECT_EQ(f, 3);
    int i = 3;
    EXPECT_FALSE(object.ReadInt("x", i));
    CSmallObject target;
    EXPECT_FALSE(object.ReadObject("x", target));
    double d = 0;
    EXPECT_TRUE(object.ReadDouble("x", d));
    EXPECT_EQ(d, 0.5);
    EXPECT_FALSE(object.ReadDouble("X", d)); // names are case-sensitive
}

TEST(MemDataObjectTest, NullTextAndEmptyDataReadBackAsNull)
{
    CMemDataObject object;
    object.WriteString("s", nullptr);
    object.WriteData("d", "xyz", 0);
    // A non-null marker that is never dereferenced: finding null afterwards proves that the read
    // stored it. The same holds for the block and for the size of 9.
    char* text = reinterpret_cast<char*>(1);
    EXPECT_TRUE(object.ReadString("s", text));
    EXPECT_EQ(text, nullptr);
    void* block = reinterpret_cast<void*>(1);
    int size = 9;
    EXPECT_TRUE(object.ReadData("d", block, size));
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(size, 0);
}

TEST(MemDataObjectTest, SecondWriteOfANameReplacesTheFirst)
{
    CMemDataObject object;
    object.WriteInt("a", 1);
    object.WriteString("a", "two");
    int i = 0;
    EXPECT_FALSE(object.ReadInt("a", i));
    char* text = nullptr;
    EXPECT_TRUE(object.ReadString("a", text));
    EXPECT_STREQ(text, "two");
    delete[] text;
    // One item is left, so the second write took the place of the first although its kind differs.
    EXPECT_EQ(Dump(object).find("n=1;"), 0u);
}

TEST(MemDataObjectTest, RemoveAndClear)
{
    CMemDataObject object;
    object.WriteInt("a", 1);
    object.WriteInt("b", 2);
    EXPECT_TRUE(object.Remove("a"));
    // Removing an unknown name counts as success, so the result does not tell whether anything was
    // there.
    EXPECT_TRUE(object.Remove("missing"));
    EXPECT_FALSE(object.Contains("a"));
    EXPECT_TRUE(object.Contains("b"));
    object.Clear();
    EXPECT_FALSE(object.Contains("b"));
    EXPECT_EQ(Dump(object), "n=0");
}

TEST(MemDataObjectTest, ObjectWhoseSerializeFailsIsStillStored)
{
    CMemDataObject object;
    // The false returned by the object's Serialize is not passed on: the write reports success and
    // the name exists, so callers cannot detect the failure here.
    EXPECT_TRUE(object.WriteObject("o", CFailingObject()));
    EXPECT_TRUE(object.Contains("o"));
}

TEST(MemDataObjectTest, NestedTreeSurvivesSaveAndRestore)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        CMemDataObject original;
        // The seed fixes the tree, so a failing number printed below can be run again. The tree is
        // then saved into a second store and restored into a third, and the dumps of first and
        // third must agree.
        CRandomTreeWriter(seed, 3).Serialize(original);
        CMemDataObject saved;
        ASSERT_TRUE(original.Serialize(saved));
        CMemDataObject restored;
        EXPECT_TRUE(restored.DeSerialize(saved)) << seed;
        EXPECT_EQ(Dump(restored), Dump(original)) << seed;
    }
}

TEST(MemDataObjectTest, DuplicateItemNamesKeepTheFirstAndBrokenItemsAreLeftOut)
{
    CMemDataObject saved;
    // Of the four announced items only index 0 gets in: index 1 repeats the name "x" and does not
    // overwrite the 1 with 2, index 2 has a name but no item, and index 3 holds an int where an
    // object is needed. The load reports failure yet keeps what it could read.
    saved.WriteInt("ItemsCount", 4);
    CDataBuffer one, two, bad;
    one.SetInt(1);
    two.SetInt(2);
    saved.WriteString("ItemName0", "x");
    saved.WriteObject("Item0", one);
    saved.WriteString("ItemName1", "x");
    saved.WriteObject("Item1", two);
    saved.WriteString("ItemName2", "noitem");
    saved.WriteString("ItemName3", "wrongkind");
    saved.WriteInt("Item3", 5);

    CMemDataObject restored;
    EXPECT_FALSE(restored.DeSerialize(saved));
    int value = 0;
    EXPECT_TRUE(restored.ReadInt("x", value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(restored.Contains("noitem"));
    EXPECT_FALSE(restored.Contains("wrongkind"));
}

TEST(MemDataObjectTest, CountBeyondTheItemsStopsAtTheFirstMissingItem)
{
    CMemDataObject saved;
    // The count comes from the stream and cannot be relied on. Only index 0 exists, so the load
    // must give up at index 1 instead of trying two billion names, and still keep "a".
    saved.WriteInt("ItemsCount", 2000000000);
    CDataBuffer one;
    one.SetInt(1);
    saved.WriteString("ItemName0", "a");
    saved.WriteObject("Item0", one);
    CMemDataObject restored;
    EXPECT_FALSE(restored.DeSerialize(saved)); // returns at once
    int value = 0;
    EXPECT_TRUE(restored.ReadInt("a", value));
    EXPECT_EQ(value, 1);
}

TEST(MemDataObjectTest, NegativeItemsCountIsRefused)
{
    CMemDataObject saved;
    saved.WriteInt("ItemsCount", -1);
    CMemDataObject restored;
    EXPECT_FALSE(restored.DeSerialize(saved));
    EXPECT_EQ(Dump(restored), "n=0");
}

} // namespace
