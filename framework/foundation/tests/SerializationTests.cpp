/*
 * Checks that what the serializers write into a data stream comes back through the matching
 * readers, and what a reader leaves behind when its input is incomplete or of the wrong kind. Most
 * tests fill a CMemDataObject, by a serializer or by hand, and read it into a fresh target whose
 * starting value differs from the expected one. Polymorphic objects travel as "isNull", "type" and
 * "content", so tests that recreate one register the square class with the process-wide factory
 * first. Sequences travel as a count plus indexed names. The readers differ in how they treat a
 * missing count or a bad element, and the tests pin down those differences.
 */
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/foundation/core/TDynamicVector.h"
#include "framework/foundation/runtime/CObjectsFactory.h"
#include "framework/foundation/serialization/CMemDataObject.h"
#include "framework/foundation/serialization/CNamedAttributesDeSerializer.h"
#include "framework/foundation/serialization/CNamedAttributesSerializer.h"
#include "framework/foundation/serialization/CSerializableNamedAttributes.h"
#include "framework/foundation/serialization/CTypeSerializer.h"
#include "framework/foundation/serialization/IndexedName.h"
#include "framework/foundation/serialization/TDynamicVectorDeSerializer.h"
#include "framework/foundation/serialization/TRuntimeDeSerializer.h"
#include "framework/foundation/serialization/TSerializableNamedPointer.h"
#include "framework/foundation/serialization/TSerializableNamedTypedPointer.h"
#include "framework/foundation/serialization/TSerializableNamedValue.h"
#include "framework/foundation/serialization/TStdContainerDeSerializer.h"
#include "framework/foundation/serialization/TStdContainerSerializer.h"
#include "framework/foundation/serialization/TVectorDeSerializer.h"
#include "framework/foundation/serialization/TVectorSerializer.h"

#include "SerializationTestSupport.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>

using namespace Morvik::Serialization;
using Morvik::Containers::CNamedAttributes;
using Morvik::Core::CCharString;
using Morvik::Core::TDynamicVector;
using SerializationTest::CRecordingStream;

namespace {

// A polymorphic test interface and two classes of it.
class ITestShape : public virtual ITypeSerializable
{
public:
    virtual int GetSides() const = 0;
};

// The interface and the class have separate identifiers. GetTypeId returns the class one, and the
// hand-written streams store that same constant under "type".
const char kTestShapeInterface[] = "{0A1B2C3D-0000-4000-8000-000000000001}";
const char kTestSquareClass[] = "{0A1B2C3D-0000-4000-8000-000000000002}";

// Registered with the process registry; saves "version" and "sides".
class CTestSquare : public virtual ITestShape
{
public:
    bool Serialize(IWriteDataStream& stream) const override
    {
        // The second write stands before the && so that it still runs when the first has failed;
        // the result is true only if both succeeded.
        bool ok = stream.WriteInt("version", 1);
        return stream.WriteInt("sides", m_sides) && ok;
    }
    bool DeSerialize(const IReadDataStream& stream) override
    {
        // The result of reading "version" is dropped and 1 stays as the default, so content
        // without a version still loads. "sides" alone decides whether the read succeeds.
        int version = 1;
        stream.ReadInt("version", version);
        return stream.ReadInt("sides", m_sides);
    }
    const char* GetTypeId() const override { return kTestSquareClass; }
    int GetSides() const override { return m_sides; }

    // The default of 4 matters to the tests: they write 3, 5, 6, 7 or 9, so a square that was
    // created but never filled from the stream is told apart from a restored one.
    int m_sides = 4;
};

// Has no class identifier: written as "isNull" = false only.
class CAnonymousShape : public CTestSquare
{
public:
    const char* GetTypeId() const override { return nullptr; }
};

} // namespace

// These two lines stand at global scope, which is why the unnamed namespace is closed before them
// and opened again after them.
MORVIK_RUNTIME_IDENTIFIER(kTestShapeInterface, ITestShape)
MORVIK_RUNTIME_IDENTIFIER(kTestSquareClass, CTestSquare)

namespace {

void RegisterTestShapes()
{
    // The static initializer runs on the first call and not again, so each test that needs the
    // class can call this without registering it twice. The comma expression discards the result
    // of RegisterClass and yields true.
    static const bool registered
        = (Morvik::Runtime::RegisterClass<CTestSquare, ITestShape>(Morvik::Runtime::CObjectsFactory::Instance()), true);
    (void)registered;
}

TEST(IndexedNameTest, PrefixFollowedByDecimalIndex)
{
    // One string is reused for every call, so each expectation also shows that the earlier text
    // was replaced and not appended to.
    CCharString name;
    MakeIndexedName("Item", 0, name);
    EXPECT_STREQ(name.GetString(), "Item0");
    MakeIndexedName("Item", 120, name);
    EXPECT_STREQ(name.GetString(), "Item120");
    MakeIndexedName("", 7, name);
    EXPECT_STREQ(name.GetString(), "7");
    MakeIndexedName(nullptr, 12, name);
    EXPECT_STREQ(name.GetString(), "12");
    // Every digit and the sign, whatever the name held before.
    const struct
    {
        // The rows reach both limits of a 32-bit int. The lowest is spelled -2147483647 - 1
        // because the literal 2147483648 does not fit an int before the minus is applied.
        int index;
        const char* expected;
    } rows[] = {
        {-3, "Item-3"},
        {2147483647, "Item2147483647"},
        {-2147483647 - 1, "Item-2147483648"},
        {9, "Item9"},
    };
    // The last row is the short one on purpose: "Item9" follows the 15 characters of
    // "Item-2147483648", so digits left over from the longer name would show.
    for (const auto& row : rows) {
        MakeIndexedName("Item", row.index, name);
        EXPECT_STREQ(name.GetString(), row.expected);
    }
}

TEST(TypeSerializerTest, NullObjectWritesOnlyIsNullAndReadsBackAsNull)
{
    CMemDataObject stream;
    CTypeSerializer serializer(nullptr);
    ASSERT_TRUE(serializer.Serialize(stream));
    // Starts as the opposite of the expected value, so a read that returns true without storing
    // anything is caught.
    bool isNull = false;
    EXPECT_TRUE(stream.ReadBool("isNull", isNull));
    EXPECT_TRUE(isNull);
    EXPECT_FALSE(stream.Contains("type"));
    EXPECT_FALSE(stream.Contains("content"));

    TRuntimeDeSerializer<ITestShape> reader;
    // Null is a valid value for this reader: the read succeeds and gives no object. A failed read
    // also gives no object, so callers need the return value to tell the two apart.
    EXPECT_TRUE(reader.DeSerialize(stream));
    EXPECT_EQ(reader.GetObject(), nullptr);
}

TEST(TypeSerializerTest, ObjectWithoutIdentifierWritesIsNullOnlyAndFailsToRead)
{
    CAnonymousShape shape;
    CMemDataObject stream;
    CTypeSerializer serializer(&shape);
    ASSERT_TRUE(serializer.Serialize(stream));
    bool isNull = true;
    EXPECT_TRUE(stream.ReadBool("isNull", isNull));
    EXPECT_FALSE(isNull);
    EXPECT_FALSE(stream.Contains("type"));

    TRuntimeDeSerializer<ITestShape> reader;
    // Writing succeeded but reading fails: "isNull" is false, which promises an object, and there
    // is no "type" to say which class to create.
    EXPECT_FALSE(reader.DeSerialize(stream));
    EXPECT_EQ(reader.GetObject(), nullptr);
}

TEST(TypeSerializerTest, RegisteredClassIsRecreatedWithItsContent)
{
    RegisterTestShapes();
    CTestSquare square;
    square.m_sides = 9;
    CMemDataObject stream;
    // The serializer wraps the square, so the fields nest two deep: "shape" holds "isNull", "type"
    // and "content", and "content" holds "version" and "sides".
    ASSERT_TRUE(stream.WriteObject("shape", CTypeSerializer(&square)));

    TRuntimeDeSerializer<ITestShape> reader;
    ASSERT_TRUE(stream.ReadObject("shape", reader));
    // Detach hands the object over and leaves the reader with null, as checked below, so the
    // unique_ptr is the sole owner and must delete it.
    std::unique_ptr<ITestShape> copy(reader.Detach());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSides(), 9);
    EXPECT_EQ(reader.GetObject(), nullptr);
}

// Counts reads of "content" so a test can see that it was not read. The count is not a member: one past the
// base's would draw a false bounds warning where the compiler guesses at the base's reads.
class CCountingStream : public CMemDataObject
{
public:
    bool ReadObject(const char* name, IDeSerialize& target) const override
    {
        // Counts the attempt before passing it on, so a read of "content" that fails is counted
        // too. The name must not be null, since std::string is built from it.
        if (std::string(name) == "content")
            ++s_contentReads;
        return CMemDataObject::ReadObject(name, target);
    }
    static int s_contentReads;
};
int CCountingStream::s_contentReads = 0;

TEST(TypeSerializerTest, UnknownClassGivesNoObjectAndContentIsNotRead)
{
    // The counter is shared by all streams of this class and outlives them, so it has to be set
    // back before use.
    CCountingStream::s_contentReads = 0;
    CCountingStream stream;
    stream.WriteBool("isNull", false);
    stream.WriteString("type", "{DEADBEEF-0000-4000-8000-000000000000}");
    stream.WriteObject("content", CTestSquare());
    TRuntimeDeSerializer<ITestShape> reader;
    // The identifier in "type" belongs to no class registered here. The reader has to give up at
    // that point, although a readable "content" is present, and the zero count below proves that
    // it did.
    EXPECT_FALSE(reader.DeSerialize(stream));
    EXPECT_EQ(reader.GetObject(), nullptr);
    EXPECT_EQ(CCountingStream::s_contentReads, 0);
}

TEST(TypeSerializerTest, MissingFieldsFailWithoutObject)
{
    // With the class registered, a failure below can come only from the field left out and not
    // from an unknown identifier.
    RegisterTestShapes();
    struct SCase
    {
        bool writeIsNull;
        bool writeType;
        bool writeContent;
    };
    // Each row leaves out exactly one field. In the last row the class is known and could be
    // created, yet without "content" no object may be handed out, not even one with default
    // values.
    const SCase cases[] = {{false, true, true}, {true, false, true}, {true, true, false}};
    for (const SCase& c : cases) {
        CMemDataObject stream;
        if (c.writeIsNull)
            stream.WriteBool("isNull", false);
        if (c.writeType)
            stream.WriteString("type", kTestSquareClass);
        if (c.writeContent)
            stream.WriteObject("content", CTestSquare());
        TRuntimeDeSerializer<ITestShape> reader;
        EXPECT_FALSE(reader.DeSerialize(stream));
        EXPECT_EQ(reader.GetObject(), nullptr);
    }
}

TEST(NamedValueTest, IntFloatAndTextPairsRoundTrip)
{
    CMemDataObject stream;
    stream.WriteObject("i", TSerializableNamedValue<int>("count", -12));
    stream.WriteObject("f", TSerializableNamedValue<float>("gain", 0.25f));
    stream.WriteObject("s", TSerializableNamedValue<char*>("skin", "default.xml"));

    TSerializableNamedValue<int> i;
    TSerializableNamedValue<float> f;
    TSerializableNamedValue<char*> s;
    EXPECT_TRUE(stream.ReadObject("i", i));
    EXPECT_TRUE(stream.ReadObject("f", f));
    EXPECT_TRUE(stream.ReadObject("s", s));
    EXPECT_STREQ(i.GetName(), "count");
    EXPECT_EQ(i.GetValue(), -12);
    EXPECT_STREQ(f.GetName(), "gain");
    // An exact comparison is right here: 0.25 is a power of two, so a float holds it without
    // rounding.
    EXPECT_EQ(f.GetValue(), 0.25f);
    EXPECT_STREQ(s.GetName(), "skin");
    EXPECT_STREQ(s.GetValue(), "default.xml");
}

TEST(NamedValueTest, MissingValueKeepsFieldsAndFails)
{
    CMemDataObject stream;
    stream.WriteString("name", "only");
    TSerializableNamedValue<int> pair("old", 5);
    // Name and value are read independently. The stream has a name but no value, so "old" becomes
    // "only", 5 stays, and the result is false: a failed read can leave the pair half updated.
    EXPECT_FALSE(pair.DeSerialize(stream));
    EXPECT_STREQ(pair.GetName(), "only");
    EXPECT_EQ(pair.GetValue(), 5);

    CMemDataObject empty;
    TSerializableNamedValue<char*> text("a", "b");
    EXPECT_FALSE(text.DeSerialize(empty));
    EXPECT_STREQ(text.GetName(), "a");
    EXPECT_STREQ(text.GetValue(), "b");
}

TEST(NamedPointerTest, ExistingObjectIsWrittenAndReadInPlace)
{
    CTestSquare square;
    square.m_sides = 6;
    CMemDataObject stream;
    TSerializableNamedPointer<CTestSquare> writer("poly", &square);
    ASSERT_TRUE(writer.Serialize(stream));

    // The target belongs to the test and is filled where it stands; its sides go from the default
    // 4 to 6. No class identifier or factory is involved, so this test needs no registration.
    CTestSquare target;
    TSerializableNamedPointer<CTestSquare> reader("", &target);
    EXPECT_TRUE(reader.DeSerialize(stream));
    EXPECT_STREQ(reader.GetName(), "poly");
    EXPECT_EQ(target.m_sides, 6);

    // Without an object both directions fail. The stream still holds the valid pair written above,
    // so the failed read is due to the missing target and not to the data.
    TSerializableNamedPointer<CTestSquare> withoutObject("x", nullptr);
    EXPECT_FALSE(withoutObject.Serialize(stream));
    EXPECT_FALSE(withoutObject.DeSerialize(stream));
}

TEST(NamedTypedPointerTest, RecreatesTheObjectAndReplacesTheOldOne)
{
    RegisterTestShapes();
    CTestSquare square;
    square.m_sides = 7;
    CMemDataObject stream;
    TSerializableNamedTypedPointer<ITestShape> writer("shape", &square);
    ASSERT_TRUE(writer.Serialize(stream));

    TSerializableNamedTypedPointer<ITestShape> reader("", new CTestSquare());
    EXPECT_TRUE(reader.DeSerialize(stream));
    // GetObject does not detach, so the reader still points at the object after the unique_ptr has
    // taken it. This works only as long as the reader does not delete its object in its own
    // destructor.
    std::unique_ptr<ITestShape> owned(reader.GetObject());
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->GetSides(), 7);
    EXPECT_STREQ(reader.GetName(), "shape");

    // A null object reads back as success of the value but no object: false.
    TSerializableNamedTypedPointer<ITestShape> nullWriter("none", nullptr);
    CMemDataObject nullStream;
    ASSERT_TRUE(nullWriter.Serialize(nullStream));
    TSerializableNamedTypedPointer<ITestShape> nullReader;
    // This differs from TRuntimeDeSerializer, which returns true for a null object. Here the
    // result alone does not tell a stored null from a failed read.
    EXPECT_FALSE(nullReader.DeSerialize(nullStream));
    EXPECT_EQ(nullReader.GetObject(), nullptr);
}

TEST(VectorSerializerTest, FloatsRoundTripAndDynamicReadResizes)
{
    TDynamicVector<float> values;
    values.Resize(3, true);
    values[0] = 1.5f;
    values[1] = -2.0f;
    values[2] = 0.125f;
    CMemDataObject stream;
    ASSERT_TRUE(stream.WriteObject("v", TVectorSerializer<TDynamicVector<float>>(&values, "p")));

    TDynamicVector<float> copy;
    // The prefix has to match the one given to the writer, because it forms the names: "pCount"
    // for the number of elements, then "p0", "p1" and "p2".
    TDynamicVectorDeSerializer<TDynamicVector<float>> reader(&copy, "p");
    ASSERT_TRUE(stream.ReadObject("v", reader));
    ASSERT_EQ(copy.GetCount(), 3);
    EXPECT_EQ(copy[0], 1.5f);
    EXPECT_EQ(copy[1], -2.0f);
    EXPECT_EQ(copy[2], 0.125f);

    // The fixed reader reads only the elements the vector already has.
    TDynamicVector<float> two;
    two.Resize(2, true);
    // The stream holds three elements and the vector two. The fixed reader takes p0 and p1, leaves
    // the size alone and does not treat the surplus p2 as an error.
    TVectorDeSerializer<TDynamicVector<float>> fixedReader(&two, "p");
    ASSERT_TRUE(stream.ReadObject("v", fixedReader));
    EXPECT_EQ(two.GetCount(), 2);
    EXPECT_EQ(two[1], -2.0f);
}

TEST(VectorSerializerTest, DynamicReadCountRules)
{
    struct SCase
    {
        bool writeCount;
        int count;
        bool expected;
        int expectedCount;
    };
    const SCase cases[] = {
        {true, 0, true, 0}, // empties the vector
        {false, 0, false, 4}, // absent: untouched
        {true, -3, false, 4}, // negative: refused, untouched
        {true, 2, false, 4}, // last element missing: untouched
        {true, 2000000000, false, 4}, // a wrong count asks for no memory
    };
    for (const SCase& c : cases) {
        TDynamicVector<float> values;
        // Four elements to start with let the count tell the outcomes apart: 0 means emptied, 4
        // means untouched, and any other number means that the vector was resized.
        values.Resize(4, true);
        for (int i = 0; i < 4; ++i)
            values[i] = 9.0f;
        CMemDataObject stream;
        // No elements are written in any row. A count of 2 therefore lacks its last element x1,
        // and 2000000000 lacks x1999999999; both must be refused before the vector is resized.
        if (c.writeCount)
            stream.WriteInt("xCount", c.count);
        TDynamicVectorDeSerializer<TDynamicVector<float>> reader(&values, "x");
        EXPECT_EQ(reader.DeSerialize(stream), c.expected) << c.count;
        EXPECT_EQ(values.GetCount(), c.expectedCount) << c.count;
    }
}

TEST(VectorSerializerTest, DynamicReadWithAMiddleElementMissingResizesAndFails)
{
    CMemDataObject stream;
    stream.WriteInt("xCount", 3);
    stream.WriteFloat("x0", 1.0f);
    stream.WriteFloat("x2", 3.0f);
    TDynamicVector<float> values;
    // The last element x2 exists, so the count of 3 is accepted and the vector is resized. Then x1
    // is missing: the result is false, but x2 is still read. After a failure like this the vector
    // has its new size and its old contents are gone.
    EXPECT_FALSE(TDynamicVectorDeSerializer<TDynamicVector<float>>(&values, "x").DeSerialize(stream));
    ASSERT_EQ(values.GetCount(), 3);
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_EQ(values[2], 3.0f);
}

TEST(VectorSerializerTest, ObjectElementsAreNestedObjects)
{
    RegisterTestShapes();
    CTestSquare a, b;
    a.m_sides = 3;
    b.m_sides = 5;
    TDynamicVector<CTypeSerializer> writers;
    writers.Resize(2, true);
    // The writers refer to a and b, which therefore have to stay alive until Serialize has run.
    writers[0].SetObject(&a);
    writers[1].SetObject(&b);
    CMemDataObject stream;
    ASSERT_TRUE(TVectorSerializer<TDynamicVector<CTypeSerializer>>(&writers, "item").Serialize(stream));
    int count = 0;
    EXPECT_TRUE(stream.ReadInt("itemCount", count));
    EXPECT_EQ(count, 2);

    TDynamicVector<TRuntimeDeSerializer<ITestShape>> readers;
    // The reader sizes the vector from "itemCount" and then fills "item0" and "item1" as nested
    // objects, so the element type must itself be able to read from a stream.
    ASSERT_TRUE(TDynamicVectorDeSerializer<decltype(readers)>(&readers, "item").DeSerialize(stream));
    ASSERT_EQ(readers.GetCount(), 2);
    // Each object is taken out of its reader, so it no longer depends on the vector's elements.
    std::unique_ptr<ITestShape> first(readers[0].Detach());
    std::unique_ptr<ITestShape> second(readers[1].Detach());
    EXPECT_EQ(first->GetSides(), 3);
    EXPECT_EQ(second->GetSides(), 5);
}

TEST(ListSerializerTest, RoundTripInOrder)
{
    std::list<TSerializableNamedValue<int>> list;
    list.emplace_back("a", 1);
    list.emplace_back("b", 2);
    list.emplace_back("c", 3);
    CMemDataObject stream;
    ASSERT_TRUE(TStdContainerSerializer<decltype(list)>(&list, "e").Serialize(stream));

    std::list<TSerializableNamedValue<int>> copy;
    // The element type is named separately from the container, and the reader appends elements to
    // the list as they are read, which keeps the order of the indices.
    TStdContainerDeSerializer<TSerializableNamedValue<int>, decltype(copy)> reader(&copy, "e");
    ASSERT_TRUE(reader.DeSerialize(stream));
    ASSERT_EQ(copy.size(), 3u);
    int expected = 1;
    for (const auto& element : copy)
        EXPECT_EQ(element.GetValue(), expected++);
}

TEST(ListSerializerTest, FailedElementStopsAppendingAndFails)
{
    CMemDataObject stream;
    stream.WriteInt("eCount", 5);
    for (int i = 0; i < 5; ++i) {
        CCharString name;
        MakeIndexedName("e", i, name);
        // Element 2 has a value under the right name but of the wrong kind, while 3 and 4 are
        // valid again. Reading must stop at 2 and keep 0 and 1, so the list ends with two
        // elements, unlike the vector reader, which carries on after a missing element.
        if (i == 2)
            stream.WriteInt(name.GetString(), 0); // not an object
        else
            stream.WriteObject(name.GetString(), TSerializableNamedValue<int>("n", i));
    }
    std::list<TSerializableNamedValue<int>> list;
    TStdContainerDeSerializer<TSerializableNamedValue<int>, decltype(list)> reader(&list, "e");
    EXPECT_FALSE(reader.DeSerialize(stream));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front().GetValue(), 0);
    EXPECT_EQ(list.back().GetValue(), 1);

    // A missing count is a failure for the list, as it is for the dynamic vector, and nothing is
    // appended.
    CMemDataObject withoutCount;
    std::list<TSerializableNamedValue<int>> untouched;
    TStdContainerDeSerializer<TSerializableNamedValue<int>, decltype(untouched)> noCount(&untouched, "e");
    EXPECT_FALSE(noCount.DeSerialize(withoutCount));
    EXPECT_TRUE(untouched.empty());
}

TEST(NamedAttributesSerializerTest, ThreeEntriesRoundTripAndReadingClearsFirst)
{
    CNamedAttributes attributes;
    attributes.SetAttribute("x", "1");
    attributes.SetAttribute("name", "knob");
    attributes.SetAttribute("empty", "");
    CRecordingStream recorded;
    ASSERT_TRUE(CNamedAttributesSerializer(&attributes).Serialize(recorded));
    int count = 0;
    // The recorder keeps raw bytes, so the int is copied out of them; the 4 assumes a four-byte
    // int.
    std::memcpy(&count, recorded.values.at("count").bytes.data(), 4);
    EXPECT_EQ(count, 3);
    // Checks the stored layout itself: pairs are keyed by the bare index, with no prefix, and each
    // holds "name" and "value". Which attribute got which index is left open.
    for (const char* key : {"0", "1", "2"}) {
        ASSERT_TRUE(recorded.values.count(key)) << key;
        EXPECT_TRUE(recorded.values.at(key).nested->count("name"));
        EXPECT_TRUE(recorded.values.at(key).nested->count("value"));
    }

    CMemDataObject stream;
    ASSERT_TRUE(CNamedAttributesSerializer(&attributes).Serialize(stream));
    CNamedAttributes copy;
    // This entry is not in the stream, so it disappears only if the set is cleared before reading.
    // The writer and the reader are different classes here, which shows that they share one
    // layout.
    copy.SetAttribute("stale", "gone");
    EXPECT_TRUE(CSerializableNamedAttributes(&copy).DeSerialize(stream));
    EXPECT_EQ(copy.GetCount(), 3u);
    EXPECT_EQ(copy.GetAttribute("stale"), nullptr);
    EXPECT_STREQ(copy.GetAttribute("x"), "1");
    EXPECT_STREQ(copy.GetAttribute("name"), "knob");
    EXPECT_STREQ(copy.GetAttribute("empty"), "");
}

namespace {

// A set that gives no iterators over its names or its values, or over one of them.
class CNoIterators : public Morvik::Containers::IConstNamedAttributes
{
public:
    CNoIterators(bool names, bool values) : m_names(names), m_values(values) { }
    const char* GetAttribute(const char*) const override { return nullptr; }
    Morvik::Containers::TIConstValueIterator<const char*>* GetNames() const override
    {
        // When allowed, the iterator comes from a set without entries. The serializer then sees an
        // iterator that yields nothing, which is a different case from no iterator.
        return m_names ? m_attributes.GetNames() : nullptr;
    }
    Morvik::Containers::TIConstValueIterator<const char*>* GetValues() const override
    {
        return m_values ? m_attributes.GetValues() : nullptr;
    }

private:
    CNamedAttributes m_attributes;
    bool m_names;
    bool m_values;
};

} // namespace

// Without a set, or without one of its iterators, nothing is written and the write succeeds; nothing is read into
// no set, and the read fails.
TEST(NamedAttributesSerializerTest, NoSetWritesNothingAndIsReadIntoNothing)
{
    const CNoIterators noNames(false, true), noValues(true, false), neither(false, false);
    const struct
    {
        const char* what;
        const Morvik::Containers::IConstNamedAttributes* attributes;
    } cases[] = {{"no set", nullptr}, {"no names", &noNames}, {"no values", &noValues}, {"neither", &neither}};
    for (const auto& c : cases) {
        CRecordingStream recorded;
        EXPECT_TRUE(CNamedAttributesSerializer(c.attributes).Serialize(recorded)) << c.what;
        // Nothing at all may be recorded. Even a "count" of 0 would fail this check.
        EXPECT_TRUE(recorded.values.empty()) << c.what;
    }
    // The stream holds one complete pair, so the failure is caused by the missing set and not by
    // the input.
    CMemDataObject stream;
    stream.WriteInt("count", 1);
    stream.WriteObject("0", TSerializableNamedValue<char*>("a", "1"));
    EXPECT_FALSE(CNamedAttributesDeSerializer(nullptr).DeSerialize(stream));
}

TEST(NamedAttributesSerializerTest, NoCountGivesEmptySetAndSuccess)
{
    CNamedAttributes attributes;
    attributes.SetAttribute("old", "1");
    CMemDataObject stream;
    // A missing count means no attributes here, not an error: the old entry is removed and the
    // read succeeds. The list and dynamic vector readers return false in the same situation.
    EXPECT_TRUE(CNamedAttributesDeSerializer(&attributes).DeSerialize(stream));
    EXPECT_EQ(attributes.GetCount(), 0u);
}

TEST(NamedAttributesSerializerTest, FailedPairIsSkippedNotStoredEmpty)
{
    CMemDataObject stream;
    stream.WriteInt("count", 3);
    stream.WriteObject("0", TSerializableNamedValue<char*>("a", "1"));
    stream.WriteObject("1", TSerializableNamedValue<int>("b", 2)); // "value" of the wrong kind
    stream.WriteObject("2", TSerializableNamedValue<char*>("c", "3"));
    CNamedAttributes attributes;
    // Pair 1 is present but unreadable as text, so it is skipped and reading goes on to pair 2.
    // The result is false although two of the three pairs were stored, so false does not mean that
    // the set is empty.
    EXPECT_FALSE(CNamedAttributesDeSerializer(&attributes).DeSerialize(stream));
    EXPECT_EQ(attributes.GetCount(), 2u);
    EXPECT_STREQ(attributes.GetAttribute("a"), "1");
    EXPECT_EQ(attributes.GetAttribute("b"), nullptr);
    EXPECT_EQ(attributes.GetAttribute(""), nullptr);
    EXPECT_STREQ(attributes.GetAttribute("c"), "3");
}

TEST(NamedAttributesSerializerTest, CountBeyondThePairsStopsAtTheFirstMissingPair)
{
    CMemDataObject stream;
    stream.WriteInt("count", 2000000000);
    stream.WriteObject("0", TSerializableNamedValue<char*>("a", "1"));
    CNamedAttributes attributes;
    // A pair that is absent ends the loop, unlike one that is present but unreadable. Reading
    // stops at "1" instead of trying two thousand million names, and the pair already read is
    // kept.
    EXPECT_FALSE(CNamedAttributesDeSerializer(&attributes).DeSerialize(stream)); // returns at once
    EXPECT_EQ(attributes.GetCount(), 1u);
    EXPECT_STREQ(attributes.GetAttribute("a"), "1");
}

} // namespace
