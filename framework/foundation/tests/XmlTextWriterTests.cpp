#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/foundation/serialization/CXmlTextWriter.h"
#include "framework/foundation/serialization/ISerialize.h"

#include "SerializationTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using namespace Morvik::Serialization;
using SerializationTest::CRandomTreeWriter;

namespace {

// Writes what a function writes into the stream it is given.
class CWrites : public ISerialize
{
public:
    explicit CWrites(std::function<bool(IWriteDataStream&)> writes) : m_writes(std::move(writes)) { }
    bool Serialize(IWriteDataStream& stream) const override { return m_writes(stream); }

private:
    std::function<bool(IWriteDataStream&)> m_writes;
};

// The text an element-layout document rooted at "Preset" prints for these writes, and what they returned.
std::string TreeText(const ISerialize& writes, bool& ok)
{
    CXmlDataObject document("Preset", CXmlBaseDataObject::kElementLayout);
    ok = writes.Serialize(document);
    char* printed = nullptr;
    EXPECT_TRUE(document.SaveToString(printed));
    const std::string text = printed != nullptr ? printed : "";
    delete[] printed;
    return text;
}

// The text the writer writes for them, whether it saw a name written twice in one element, and what they returned.
std::string WriterText(const ISerialize& writes, bool& repeated, bool& ok)
{
    CXmlTextWriter writer("Preset");
    ok = writes.Serialize(writer);
    repeated = writer.HasRepeatedName();
    return writer.TakeText();
}

// Many values in one element, as a large state lists them; again is written a second time at the end when not
// negative.
bool WriteList(IWriteDataStream& stream, int count, int again)
{
    bool ok = stream.WriteInt("paramCount", count);
    for (int i = 0; i < count; ++i) {
        const std::string name = "param" + std::to_string(i);
        const CWrites value([&](IWriteDataStream& item) {
            return item.WriteString("name", ("bank[" + std::to_string(i) + "].p").c_str())
                && item.WriteFloat("value", float(i) / 7);
        });
        ok = stream.WriteObject(name.c_str(), value) && ok;
    }
    if (again >= 0)
        ok = stream.WriteInt(("param" + std::to_string(again)).c_str(), again) && ok;
    return ok;
}

} // namespace

// The writer's text is the tree's, byte for byte, for every kind of value and every edge of names and texts; a name
// written twice in one element (the tree moves it to the end) is told, and only then do the texts differ.
TEST(XmlTextWriterTest, WritesTheTextTheTreePrints)
{
    const struct
    {
        const char* what;
        std::function<bool(IWriteDataStream&)> writes;
        bool repeated;
    } cases[] = {
        {"nothing", [](IWriteDataStream&) { return true; }, false},
        {"numbers",
            [](IWriteDataStream& s) {
                return s.WriteBool("b", true) && s.WriteBool("c", false) && s.WriteInt("i", -2147483647 - 1)
                    && s.WriteFloat("f", 0.4f) && s.WriteDouble("d", 1e-300)
                    && s.WriteFloat("inf", std::numeric_limits<float>::infinity())
                    && s.WriteDouble("nan", std::numeric_limits<double>::quiet_NaN());
            },
            false},
        {"texts that print as references",
            [](IWriteDataStream& s) {
                return s.WriteString("a", "x & y < z > \"q\" 'r'") && s.WriteString("b", "tab\there\nline\x01")
                    && s.WriteString("c", "") && s.WriteString("d", nullptr) && s.WriteString("e", "\xc3\xa9t\xc3\xa9");
            },
            false},
        {"texts written as CDATA",
            [](IWriteDataStream& s) {
                return s.WriteString("a", " lead") && s.WriteString("b", "trail ") && s.WriteString("c", "two  spaces")
                    && s.WriteString("d", "&#x41;") && s.WriteString("e", " \t\n ") && s.WriteString("f", " a]]>b ")
                    && s.WriteString("g", " ]]>]]>") && s.WriteString("h", " <&> ");
            },
            false},
        {"names that are encoded",
            [](IWriteDataStream& s) {
                return s.WriteInt("0", 1) && s.WriteInt("a b", 2) && s.WriteInt("max_x", 3) && s.WriteInt("_x41_", 4)
                    && s.WriteInt("\xc3\xa9", 5) && s.WriteInt("a:b.c-d", 6);
            },
            false},
        {"names that cannot be written",
            [](IWriteDataStream& s) {
                const CWrites none([](IWriteDataStream&) { return true; });
                return !s.WriteInt("", 1) && !s.WriteString(nullptr, "x") && !s.WriteObject("", none)
                    && !s.WriteData(nullptr, "ab", 2) && s.WriteInt("after", 2);
            },
            false},
        {"data",
            [](IWriteDataStream& s) {
                return s.WriteData("a", "\x00\x01\xff", 3) && s.WriteData("b", nullptr, 0)
                    && s.WriteData("c", "abcd", 4);
            },
            false},
        {"objects, empty and nested",
            [](IWriteDataStream& s) {
                const CWrites empty([](IWriteDataStream&) { return true; });
                const CWrites inner(
                    [&](IWriteDataStream& n) { return n.WriteObject("e", empty) && n.WriteInt("v", 1); });
                const CWrites outer(
                    [&](IWriteDataStream& n) { return n.WriteObject("in", inner) && n.WriteInt("in2", 2); });
                return s.WriteObject("empty", empty) && s.WriteObject("out", outer) && s.WriteObject("1st", empty);
            },
            false},
        {"an object's failing write is told",
            [](IWriteDataStream& s) {
                const CWrites failing([](IWriteDataStream& n) { return n.WriteInt("v", 1) && false; });
                return !s.WriteObject("o", failing);
            },
            false},
        {"one name in two elements",
            [](IWriteDataStream& s) {
                const CWrites inner([](IWriteDataStream& n) { return n.WriteInt("v", 1); });
                return s.WriteObject("a", inner) && s.WriteObject("b", inner) && s.WriteInt("v", 2);
            },
            false},
        {"many values", [](IWriteDataStream& s) { return WriteList(s, 3000, -1); }, false},
        {"a value written again among few", [](IWriteDataStream& s) { return WriteList(s, 3, 1); }, true},
        {"a value written again among many", [](IWriteDataStream& s) { return WriteList(s, 3000, 2999); }, true},
        {"a value written again among many, the first", [](IWriteDataStream& s) { return WriteList(s, 3000, 0); },
            true},
        {"a text written again", [](IWriteDataStream& s) { return s.WriteInt("a", 1) && s.WriteString("a", "t"); },
            true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CWrites writes(c.writes);
        bool treeOk = false, writerOk = false, repeated = false;
        const std::string tree = TreeText(writes, treeOk);
        const std::string written = WriterText(writes, repeated, writerOk);
        EXPECT_TRUE(treeOk);
        EXPECT_TRUE(writerOk);
        EXPECT_EQ(c.repeated, repeated);
        if (c.repeated)
            EXPECT_NE(tree, written);
        else
            EXPECT_EQ(tree, written);
    }
}

// Random trees of every kind of value: the texts agree exactly when no name was written twice in one element.
TEST(XmlTextWriterTest, RandomTreesWriteTheTextTheTreePrints)
{
    int compared = 0;
    const int seeds = 400;
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE(seed);
        const CRandomTreeWriter writes(seed, 3);
        bool treeOk = false, writerOk = false, repeated = false;
        const std::string tree = TreeText(writes, treeOk);
        const std::string written = WriterText(writes, repeated, writerOk);
        EXPECT_EQ(treeOk, writerOk);
        EXPECT_EQ(repeated, tree != written);
        compared += repeated ? 0 : 1;
    }
    // Most trees repeat no name; some do.
    EXPECT_LE(seeds / 2, compared);
    EXPECT_GT(seeds, compared);
}
