/*
 * Exercises CXmlDataObject as a stream: values are written, printed to a string or a file, loaded
 * again and compared. The layout number picks the form, with 0 for elements named after the value,
 * 1 for elements named after the type and 2 for attributes, and a text is read in the layout it
 * was written in. Save, Load, CReadBack and ExpectLoads carry documents along the string road and
 * the file road, which should agree. Later tests cover the size and nesting limits checked before
 * parsing, and the judges that may refuse a document. Tests that change the process's white-space
 * setting or locale put it back.
 */
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/foundation/serialization/CMemDataObject.h"
#include "framework/foundation/serialization/CSerializableNamedAttributes.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/foundation/serialization/NumberText.h"
#include "framework/foundation/serialization/XmlName.h"
#include "framework/foundation/serialization/XmlDocumentCheck.h"

#include "SerializationTestSupport.h"
#include "testsupport/core/CTempFolder.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <locale>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace Morvik::Serialization;
using SerializationTest::CRandomTreeWriter;
using SerializationTest::Dump;

namespace {

// Opens the text of a document built by writing. A document loaded from a text without a
// declaration is saved without one, so tests of such texts leave it out.
const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";

// The compact text of a document (SaveToString), checked to end in a NUL.
std::string Save(const CXmlDataObject& object)
{
    // Starts as null so that a save that hands over nothing ends in a readable mismatch and not in
    // a std::string built from null.
    char* text = nullptr;
    EXPECT_TRUE(object.SaveToString(text));
    if (text == nullptr)
        return "<no text>";
    std::string saved(text);
    // SaveToString hands over an array that the caller must free with delete[].
    delete[] text;
    return saved;
}

// A document loaded from text, or null when it does not load.
std::unique_ptr<CXmlDataObject> Load(const std::string& text, int layout)
{
    // The root name given here lasts only until the load, which brings the document's own root.
    // The length is passed along with the text, so a NUL in the middle reaches the loader.
    std::unique_ptr<CXmlDataObject> object(new CXmlDataObject("Root", layout));
    if (!object->LoadFromString(text.c_str(), static_cast<int>(text.size()), Morvik::Core::CStopCheck::ReadWhole()))
        return nullptr;
    return object;
}

std::string ReadWholeFile(const std::string& path)
{
    // Binary mode keeps the line ends as they are on disk. A file that cannot be opened gives an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The example preset: version, progName, bypass, depth and a GUI object.
class CExamplePreset : public ISerialize
{
public:
    // The write stands before "&& ok" on each line, so a failed value does not keep the later ones
    // from being written, while the result still tells of the failure.
    bool Serialize(IWriteDataStream& stream) const override
    {
        bool ok = stream.WriteInt("version", 3);
        ok = stream.WriteString("progName", "Init") && ok;
        ok = stream.WriteBool("bypass", false) && ok;
        ok = stream.WriteDouble("depth", 0.25) && ok;
        ok = stream.WriteObject("GUI", CGui()) && ok;
        return ok;
    }

private:
    class CGui : public ISerialize
    {
    public:
        bool Serialize(IWriteDataStream& stream) const override
        {
            return stream.WriteString("skinFile", "default.xml");
        }
    };
};

// Writes "skinFile" into a nested object.
class CGuiWriter : public ISerialize
{
public:
    bool Serialize(IWriteDataStream& stream) const override { return stream.WriteString("skinFile", "default.xml"); }
};

// Reads "skinFile" of a nested object.
class CGuiReader : public IDeSerialize
{
public:
    // Fails without touching skinFile when the value is missing. ReadString allocates the text, so
    // it is copied and then freed here.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        char* text = nullptr;
        if (!stream.ReadString("skinFile", text))
            return false;
        skinFile = text;
        delete[] text;
        return true;
    }
    std::string skinFile;
};

// A document as written, and as read back through a file and through its text.
class CReadBack
{
public:
    // Uses expectations that do not stop the test, as a constructor cannot return early through a
    // fatal assertion. If the text does not load, m_fromString stays null and Sources leaves it
    // out. The file at path is overwritten, so one path can serve many documents in turn.
    CReadBack(const CXmlDataObject& written, const std::string& path, int layout)
        : m_written(written), m_fromFile("R", layout)
    {
        EXPECT_TRUE(written.SaveToFile(path.c_str()));
        EXPECT_TRUE(m_fromFile.LoadFromFile(path.c_str(), Morvik::Core::CStopCheck::ReadWhole()));
        m_fromString = Load(Save(written), layout);
        EXPECT_NE(m_fromString, nullptr);
    }
    // The three documents (the text's only when it loaded).
    std::vector<const CXmlDataObject*> Sources() const
    {
        std::vector<const CXmlDataObject*> sources = {&m_written, &m_fromFile};
        if (m_fromString)
            sources.push_back(m_fromString.get());
        return sources;
    }

private:
    // A reference and not a copy: the written document must outlive this object.
    const CXmlDataObject& m_written;
    CXmlDataObject m_fromFile;
    std::unique_ptr<CXmlDataObject> m_fromString;
};

TEST(XmlDataObjectTest, EmptyDocumentPrintsDeclarationAndEmptyRoot)
{
    CXmlDataObject object("Preset", 0);
    char* text = nullptr;
    ASSERT_TRUE(object.SaveToString(text));
    const std::string expected = std::string(kDeclaration) + "<Preset />";
    EXPECT_EQ(std::string(text), expected);
    EXPECT_EQ(text[expected.size()], '\0');
    delete[] text;
}

// The same preset goes through each layout, and the exact text is compared before it is loaded
// back, so a mistake made alike in writing and reading cannot cancel out.
TEST(XmlDataObjectTest, ExampleDocumentInEveryLayout)
{
    struct SCase
    {
        int layout;
        const char* body;
    };
    // In layout 0 the name is the tag; in layout 1 the tag is the type and the name is an
    // attribute; in layout 2 the plain values are attributes, but a nested object is still a child
    // element. A false bool is stored as 0 in all three.
    const SCase cases[] = {
        {0,
            "<Preset><version>3</version><progName>Init</progName><bypass>0</bypass><depth>0.25</depth>"
            "<GUI><skinFile>default.xml</skinFile></GUI></Preset>"},
        {1,
            "<Preset><INTEGER name=\"version\">3</INTEGER><STRING name=\"progName\">Init</STRING>"
            "<BOOL name=\"bypass\">0</BOOL><DOUBLE name=\"depth\">0.25</DOUBLE>"
            "<OBJECT name=\"GUI\"><STRING name=\"skinFile\">default.xml</STRING></OBJECT></Preset>"},
        {2,
            "<Preset version=\"3\" progName=\"Init\" bypass=\"0\" depth=\"0.25\"><GUI skinFile=\"default.xml\" "
            "/></Preset>"},
    };
    for (const SCase& c : cases) {
        CXmlDataObject object("Preset", c.layout);
        EXPECT_TRUE(CExamplePreset().Serialize(object));
        const std::string saved = Save(object);
        EXPECT_EQ(saved, std::string(kDeclaration) + c.body) << c.layout;

        std::unique_ptr<CXmlDataObject> loaded = Load(saved, c.layout);
        ASSERT_NE(loaded, nullptr);
        // The starting values differ from the expected ones, so a read that reports success
        // without storing anything is noticed.
        int version = 0;
        bool bypass = true;
        double depth = 0;
        char* name = nullptr;
        CGuiReader gui;
        EXPECT_TRUE(loaded->ReadInt("version", version));
        EXPECT_TRUE(loaded->ReadBool("bypass", bypass));
        EXPECT_TRUE(loaded->ReadDouble("depth", depth));
        EXPECT_TRUE(loaded->ReadString("progName", name));
        EXPECT_TRUE(loaded->ReadObject("GUI", gui));
        EXPECT_EQ(version, 3);
        EXPECT_FALSE(bypass);
        EXPECT_EQ(depth, 0.25);
        EXPECT_STREQ(name, "Init");
        EXPECT_EQ(gui.skinFile, "default.xml");
        delete[] name;
    }
}

TEST(XmlDataObjectTest, FileFormIsIndentedByFourSpacesAndLoadsBack)
{
    CTempFolder folder("morvik-xml");
    const std::string path = folder.Path("example.preset");
    CXmlDataObject object("Preset", 0);
    CExamplePreset().Serialize(object);
    ASSERT_TRUE(object.SaveToFile(path.c_str()));
    // The file form has a line break after the declaration and after the root, which the string
    // form lacks.
    EXPECT_EQ(ReadWholeFile(path),
        std::string(kDeclaration)
            + "\n"
              "<Preset>\n"
              "    <version>3</version>\n"
              "    <progName>Init</progName>\n"
              "    <bypass>0</bypass>\n"
              "    <depth>0.25</depth>\n"
              "    <GUI>\n"
              "        <skinFile>default.xml</skinFile>\n"
              "    </GUI>\n"
              "</Preset>\n");

    CXmlDataObject loaded("Root", 0);
    ASSERT_TRUE(loaded.LoadFromFile(path.c_str(), Morvik::Core::CStopCheck::ReadWhole()));
    // Equal compact texts show that the indentation did not turn into content and that the root
    // name "Preset" replaced "Root".
    EXPECT_EQ(Save(loaded), Save(object));
}

TEST(XmlDataObjectTest, LoadingFromFileAcceptsCrLfLineEnds)
{
    CTempFolder folder("morvik-xml");
    const std::string path = folder.Path("crlf.xml");
    {
        std::ofstream out(path, std::ios::binary);
        // The line ends are raw CR LF pairs, but the CR inside "s" is a character reference. It is
        // content and has to survive, so the value reads as x, CR, y.
        out << "<?xml version=\"1.0\" ?>\r\n<Root>\r\n  <a>1</a>\r\n  <s>x&#x0D;y</s>\r\n</Root>\r\n";
    }
    CXmlDataObject loaded("Root", 0);
    ASSERT_TRUE(loaded.LoadFromFile(path.c_str(), Morvik::Core::CStopCheck::ReadWhole()));
    int a = 0;
    EXPECT_TRUE(loaded.ReadInt("a", a));
    EXPECT_EQ(a, 1);
    char* s = nullptr;
    EXPECT_TRUE(loaded.ReadString("s", s));
    EXPECT_STREQ(s, "x\ry");
    delete[] s;
}

// After a failed load the object does not fall back to the root it was built with: writes, reads
// and removals all fail until a load succeeds.
TEST(XmlDataObjectTest, FailedFileLoadLeavesNoCurrentElement)
{
    CTempFolder folder("morvik-xml");
    const std::string broken = folder.Path("broken.xml");
    {
        std::ofstream out(broken, std::ios::binary);
        out << "<Root><a>1</a>";
    }
    const std::string empty = folder.Path("empty.xml");
    {
        std::ofstream out(empty, std::ios::binary);
    }
    // In order: a file that does not exist, a folder, a root that is never closed, and a file of
    // no bytes.
    const std::string paths[] = {folder.Path() + "/missing.xml", folder.Path(), broken, empty};
    for (const std::string& path : paths) {
        CXmlDataObject object("Root", 0);
        EXPECT_FALSE(object.LoadFromFile(path.c_str(), Morvik::Core::CStopCheck::ReadWhole())) << path;
        EXPECT_FALSE(object.WriteInt("a", 1)) << path;
        // A failed read leaves the caller's variable alone, so 5 must still be there.
        int a = 5;
        EXPECT_FALSE(object.ReadInt("a", a)) << path;
        EXPECT_EQ(a, 5);
        EXPECT_FALSE(object.Remove("a"));
    }
    CXmlDataObject object("Root", 0);
    EXPECT_FALSE(object.LoadFromFile(nullptr, Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_FALSE(object.SaveToFile((folder.Path() + "/no/such/folder.xml").c_str()));
}

// Doubles are printed with 20 significant digits and floats with 11, and trailing zeros are
// dropped. So the float 0.1 gives 0.10000000149, while 0.5 stays 0.5. That is more than the 17 and
// 9 digits needed to get the same value back.
TEST(XmlDataObjectTest, NumberTextsAreExact)
{
    struct SCase
    {
        const char* what;
        void (*write)(CXmlDataObject&);
        const char* text;
    };
    const SCase cases[] = {
        {"double 0.1", [](CXmlDataObject& o) { o.WriteDouble("v", 0.1); }, "0.10000000000000000555"},
        {"double 0.5", [](CXmlDataObject& o) { o.WriteDouble("v", 0.5); }, "0.5"},
        {"double 1e-05", [](CXmlDataObject& o) { o.WriteDouble("v", 1e-05); }, "1.0000000000000000818e-05"},
        {"float 0.1", [](CXmlDataObject& o) { o.WriteFloat("v", 0.1f); }, "0.10000000149"},
        {"float 2", [](CXmlDataObject& o) { o.WriteFloat("v", 2.0f); }, "2"},
        {"float 1e21", [](CXmlDataObject& o) { o.WriteFloat("v", 1e21f); }, "1.00000002e+21"},
        {"int -42", [](CXmlDataObject& o) { o.WriteInt("v", -42); }, "-42"},
        {"int max", [](CXmlDataObject& o) { o.WriteInt("v", 2147483647); }, "2147483647"},
        {"int 1234567", [](CXmlDataObject& o) { o.WriteInt("v", 1234567); }, "1234567"},
        {"bool true", [](CXmlDataObject& o) { o.WriteBool("v", true); }, "1"},
        {"bool false", [](CXmlDataObject& o) { o.WriteBool("v", false); }, "0"},
    };
    for (const SCase& c : cases) {
        // Layout 2 puts the value in a single attribute, so the whole document can be compared in
        // one line.
        CXmlDataObject object("R", 2);
        c.write(object);
        EXPECT_EQ(Save(object), std::string(kDeclaration) + "<R v=\"" + c.text + "\" />") << c.what;
    }
}

// A text printed from a double may be read as a float: "0.10000000000000000555" and
// "0.10000000149" both have 0.1f as their nearest float.
TEST(XmlDataObjectTest, FloatAndDoubleTextsReadBackToTheNearestFloat)
{
    CXmlDataObject object("R", 0);
    object.WriteDouble("d", 0.1);
    object.WriteFloat("f", 0.1f);
    float fromDouble = 0;
    float fromFloat = 0;
    EXPECT_TRUE(object.ReadFloat("d", fromDouble));
    EXPECT_TRUE(object.ReadFloat("f", fromFloat));
    EXPECT_EQ(fromDouble, 0.1f);
    EXPECT_EQ(fromFloat, 0.1f);
}

// The return value tells that the name was found with a text, not that the text was a number. When
// no number can be read, the call succeeds and the variable keeps its value, so callers set a
// default first.
TEST(XmlDataObjectTest, NumericReadsOfOddTexts)
{
    // Texts as a document from elsewhere may hold them.
    const std::string document = "<R><t>true</t><b1> 1</b1><i>2.75</i><abc>abc</abc><big>2147483648</big>"
                                 "<neg>-2147483648</neg><ws>  42xyz</ws><f>1e39</f><d>1e400</d>"
                                 "<tiny>1e-50</tiny><inf>inf</inf><plus>+7</plus></R>";
    std::unique_ptr<CXmlDataObject> object = Load(document, 0);
    ASSERT_NE(object, nullptr);

    bool b = false;
    EXPECT_TRUE(object->ReadBool("t", b));
    EXPECT_FALSE(b);
    // Leading white space is skipped before the digit.
    EXPECT_TRUE(object->ReadBool("b1", b));
    EXPECT_TRUE(b);
    int i = 9;
    // Reading an int stops at the decimal point, so 2.75 gives 2 and is not rounded to 3.
    EXPECT_TRUE(object->ReadInt("i", i));
    EXPECT_EQ(i, 2);
    i = 9;
    EXPECT_TRUE(object->ReadInt("abc", i));
    EXPECT_EQ(i, 9);
    // 2147483648 is one more than an int holds; the value is neither wrapped nor clamped, and the
    // 9 set before stays.
    EXPECT_TRUE(object->ReadInt("big", i));
    EXPECT_EQ(i, 9);
    EXPECT_TRUE(object->ReadInt("neg", i));
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not
    // give an int constant.
    EXPECT_EQ(i, -2147483647 - 1);
    // Digits followed by other characters count up to where they end: "42xyz" gives 42.
    EXPECT_TRUE(object->ReadInt("ws", i));
    EXPECT_EQ(i, 42);
    EXPECT_TRUE(object->ReadInt("plus", i));
    EXPECT_EQ(i, 7);
    float f = 3;
    // 1e39 is past the largest float and leaves 3 in place, just as 1e400 does for a double below.
    EXPECT_TRUE(object->ReadFloat("f", f));
    EXPECT_EQ(f, 3);
    double d = 3;
    EXPECT_TRUE(object->ReadDouble("d", d));
    EXPECT_EQ(d, 3);
    EXPECT_TRUE(object->ReadDouble("abc", d));
    EXPECT_EQ(d, 3);
    // Too small is treated differently from too large: 1e-50 is below the smallest float and is
    // stored as 0.
    EXPECT_TRUE(object->ReadFloat("tiny", f));
    EXPECT_EQ(f, 0.0f);
    EXPECT_TRUE(object->ReadDouble("inf", d));
    EXPECT_TRUE(std::isinf(d));
    EXPECT_FALSE(object->ReadInt("missing", i));
}

// Zero of both signs, values below the normal range, the largest values and infinities must come
// back bit for bit in each layout.
TEST(XmlDataObjectTest, SpecialValuesRoundTripThroughText)
{
    const double doubles[] = {0.0, -0.0, 1e-310, std::numeric_limits<double>::max(),
        std::numeric_limits<double>::infinity(), -123456.789e-200};
    const float floats[] = {0.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
        -std::numeric_limits<float>::infinity(), 3.14159265f};
    for (int layout = 0; layout < 3; ++layout) {
        CXmlDataObject object("R", layout);
        for (double value : doubles) {
            // Writing under the same name replaces the earlier value, so the document holds one
            // "d" at a time.
            object.WriteDouble("d", value);
            std::unique_ptr<CXmlDataObject> loaded = Load(Save(object), layout);
            ASSERT_NE(loaded, nullptr);
            double read = 1;
            EXPECT_TRUE(loaded->ReadDouble("d", read));
            // Compares bytes, since 0.0 == -0.0 would hide a lost sign.
            EXPECT_EQ(std::memcmp(&read, &value, sizeof(double)), 0) << value;
        }
        for (float value : floats) {
            object.WriteFloat("f", value);
            std::unique_ptr<CXmlDataObject> loaded = Load(Save(object), layout);
            ASSERT_NE(loaded, nullptr);
            float read = 1;
            EXPECT_TRUE(loaded->ReadFloat("f", read));
            EXPECT_EQ(std::memcmp(&read, &value, sizeof(float)), 0) << value;
        }
        // NaN is tested apart because it is not equal to itself, and its exact bits are not
        // required to survive the text.
        object.WriteDouble("nan", std::nan(""));
        double nan = 0;
        EXPECT_TRUE(Load(Save(object), layout)->ReadDouble("nan", nan));
        EXPECT_TRUE(std::isnan(nan));
    }
}

// A write removes the old value and appends the new one: a=1, b=2 followed by a=3 leaves b before
// a. Code that relies on the order of values must allow for this.
TEST(XmlDataObjectTest, RewritingMovesTheValueToTheEnd)
{
    CXmlDataObject object("R", 0);
    object.WriteInt("a", 1);
    object.WriteInt("b", 2);
    object.WriteInt("a", 3);
    EXPECT_EQ(Save(object), std::string(kDeclaration) + "<R><b>2</b><a>3</a></R>");
}

TEST(XmlDataObjectTest, StringsAndTheirEdges)
{
    for (int layout = 0; layout < 3; ++layout) {
        CXmlDataObject object("R", layout);
        object.WriteString("empty", "");
        // A null string is stored as an empty one, and reads back as an empty string and not as
        // null.
        object.WriteString("null", nullptr);
        // Holds markup characters, both kinds of quote, a tab, a line break and trailing spaces,
        // each of which a printer or parser could alter.
        object.WriteString("special", "a<b>&c\"d'e\t\nf  ");
        // The literal is split because the "e" is a hexadecimal digit and would otherwise be taken
        // into the escape before it.
        object.WriteString("utf8",
            "Gr\xC3\xB6\xC3\x9F"
            "e");
        std::unique_ptr<CXmlDataObject> loaded = Load(Save(object), layout);
        ASSERT_NE(loaded, nullptr);
        // Reads from the document just written as well as the loaded one, because a value must
        // read the same before and after a save.
        for (CXmlDataObject* source : {&object, loaded.get()}) {
            char* text = nullptr;
            EXPECT_TRUE(source->ReadString("empty", text));
            ASSERT_NE(text, nullptr);
            EXPECT_STREQ(text, "");
            delete[] text;
            text = nullptr;
            EXPECT_TRUE(source->ReadString("null", text));
            EXPECT_STREQ(text, "");
            delete[] text;
            text = nullptr;
            EXPECT_TRUE(source->ReadString("special", text));
            EXPECT_STREQ(text, "a<b>&c\"d'e\t\nf  ") << layout;
            delete[] text;
            text = nullptr;
            EXPECT_TRUE(source->ReadString("utf8", text));
            EXPECT_STREQ(text,
                "Gr\xC3\xB6\xC3\x9F"
                "e");
            delete[] text;
            // A marker address that is never followed: it shows that a failed read does not touch
            // the caller's pointer, so it must not be freed either.
            text = reinterpret_cast<char*>(1);
            EXPECT_FALSE(source->ReadString("absent", text));
            EXPECT_EQ(text, reinterpret_cast<char*>(1));
        }
    }
}

// Three bytes 00 01 02 make 24 bits, cut into the six-bit values 0, 0, 4 and 2, which give AAEC.
// One byte FF gives 63 and 48, so "/w", and two padding signs.
TEST(XmlDataObjectTest, DataIsBase64)
{
    CXmlDataObject object("R", 2);
    const unsigned char three[] = {0, 1, 2};
    const unsigned char ff[] = {0xFF};
    object.WriteData("three", three, 3);
    object.WriteData("ff", ff, 1);
    object.WriteData("none", three, 0);
    EXPECT_EQ(Save(object), std::string(kDeclaration) + "<R three=\"AAEC\" ff=\"/w==\" none=\"\" />");
}

// An empty block is told from a missing one only before saving. Written to the same document it
// reads as a non-null block of size 0; after a reload the element has no text, so the read
// succeeds with a null block and leaves the size alone.
TEST(XmlDataObjectTest, EmptyDataSurvivesOnlyInTheSameDocument)
{
    CXmlDataObject object("R", 0);
    object.WriteData("none", "x", 0);
    void* block = nullptr;
    int size = 5;
    EXPECT_TRUE(object.ReadData("none", block, size));
    EXPECT_NE(block, nullptr);
    EXPECT_EQ(size, 0);
    // Even a block of size 0 is an allocation the caller has to free.
    delete[] static_cast<char*>(block);

    std::unique_ptr<CXmlDataObject> loaded = Load(Save(object), 0);
    ASSERT_NE(loaded, nullptr);
    block = reinterpret_cast<void*>(1);
    size = 5;
    EXPECT_TRUE(loaded->ReadData("none", block, size));
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(size, 5);
}

// "AAECA" has five characters, which is not a multiple of four, and "high" holds bytes outside the
// Base64 alphabet. Both reads succeed with a null block and an unchanged size, so a caller must
// test the block and not only the result.
TEST(XmlDataObjectTest, BadDataTextGivesNullBlockAndSuccess)
{
    std::unique_ptr<CXmlDataObject> loaded = Load("<R><five>AAECA</five><high>AA\xC3\xA9</high></R>", 0);
    ASSERT_NE(loaded, nullptr);
    for (const char* name : {"five", "high"}) {
        void* block = reinterpret_cast<void*>(1);
        int size = 5;
        EXPECT_TRUE(loaded->ReadData(name, block, size));
        EXPECT_EQ(block, nullptr);
        EXPECT_EQ(size, 5);
    }
    void* block = nullptr;
    int size = 0;
    EXPECT_FALSE(loaded->ReadData("absent", block, size));
}

// The type in the tag does not limit the reader: a value written as an int reads as a double, and
// 2.5 reads as the int 2.
TEST(XmlDataObjectTest, TypedLayoutConvertsBetweenNumberKinds)
{
    CXmlDataObject object("R", 1);
    object.WriteInt("i", 7);
    object.WriteDouble("d", 2.5);
    double d = 0;
    int i = 0;
    EXPECT_TRUE(object.ReadDouble("i", d));
    EXPECT_EQ(d, 7.0);
    EXPECT_TRUE(object.ReadInt("d", i));
    EXPECT_EQ(i, 2);
}

// An object has no text of its own, so reading it as an int fails, while reading it as a string
// gives an empty one. The string "abc" does have a text, so reading it as a double succeeds and
// keeps the 1.5.
TEST(XmlDataObjectTest, ObjectsReadAsValuesAndTextsReadAsNumbers)
{
    for (int layout = 0; layout < 3; ++layout) {
        CXmlDataObject object("R", layout);
        object.WriteObject("o", CExamplePreset());
        object.WriteString("s", "abc");
        int i = 4;
        EXPECT_FALSE(object.ReadInt("o", i)) << layout;
        EXPECT_EQ(i, 4);
        char* text = nullptr;
        EXPECT_TRUE(object.ReadString("o", text)) << layout;
        EXPECT_STREQ(text, "");
        delete[] text;
        double d = 1.5;
        EXPECT_TRUE(object.ReadDouble("s", d));
        EXPECT_EQ(d, 1.5);
        CGuiReader reader;
        EXPECT_FALSE(object.ReadObject("missing", reader));
        EXPECT_TRUE(object.Contains("o"));
        EXPECT_TRUE(object.Contains("s"));
        EXPECT_FALSE(object.Contains("x"));
    }
}

TEST(XmlDataObjectTest, LoadFromStringReadsOnlyTheFirstElement)
{
    const std::string good = std::string(kDeclaration) + "<R><a>5</a></R>";
    std::string withTail = good;
    // The tail follows a NUL and is not valid XML, yet the load succeeds because reading ends with
    // the first element.
    withTail += '\0';
    withTail += "garbage<<<";
    std::unique_ptr<CXmlDataObject> loaded = Load(withTail, 0);
    ASSERT_NE(loaded, nullptr);
    int a = 0;
    EXPECT_TRUE(loaded->ReadInt("a", a));
    EXPECT_EQ(a, 5);

    // Cut inside a tag of the root: no current element afterwards.
    CXmlDataObject cut("R", 0);
    // Taking three characters off the closing "</R>" leaves a lone "<" at the end.
    EXPECT_FALSE(
        cut.LoadFromString(good.c_str(), static_cast<int>(good.size()) - 3, Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_FALSE(cut.WriteInt("a", 1));
    EXPECT_FALSE(cut.Contains("a"));
    // A length of 0 and a null text with a length are both refused.
    EXPECT_FALSE(cut.LoadFromString(good.c_str(), 0, Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_FALSE(cut.LoadFromString(nullptr, 10, Morvik::Core::CStopCheck::ReadWhole()));
    // Only a declaration: no element.
    EXPECT_FALSE(cut.LoadFromString(
        kDeclaration, static_cast<int>(std::strlen(kDeclaration)), Morvik::Core::CStopCheck::ReadWhole()));
    // A NUL inside the root ends the input there: a failed load, not a hang.
    std::string withNul = std::string(kDeclaration) + "<R><a>5";
    // Added as a single character, since a NUL inside the literal would end the text that
    // std::string takes from it.
    withNul += '\0';
    withNul += "</a></R>";
    EXPECT_FALSE(
        cut.LoadFromString(withNul.data(), static_cast<int>(withNul.size()), Morvik::Core::CStopCheck::ReadWhole()));
    // A later good load brings the stream back.
    EXPECT_TRUE(cut.LoadFromString(good.c_str(), static_cast<int>(good.size()), Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_TRUE(cut.WriteInt("b", 1));
}

// In layout 2 the plain values are attributes of the root and GUI is a child, so clearing has to
// deal with both.
TEST(XmlDataObjectTest, ClearInAttributeLayoutRemovesAttributesAndChildren)
{
    CXmlDataObject object("R", 2);
    CExamplePreset().Serialize(object);
    object.Clear();
    EXPECT_EQ(Save(object), std::string(kDeclaration) + "<R />");
    EXPECT_FALSE(object.Contains("version"));
    EXPECT_FALSE(object.Contains("GUI"));
}

// In layout 2 an attribute is matched before a child element of the same name. Only that one match
// goes: the element "a" holding 4 stays, and so does the one holding 2 once it would be next in
// line.
TEST(XmlDataObjectTest, RemoveTakesTheFirstMatch)
{
    std::unique_ptr<CXmlDataObject> loaded = Load("<R a=\"1\"><a>2</a><b>3</b><a>4</a></R>", 2);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->Remove("a"));
    EXPECT_EQ(Save(*loaded), "<R><b>3</b><a>4</a></R>");
}

// Among many values a stream finds them by an index of its own: reads still
// take the first match, and its writes and removals keep the index true.
TEST(XmlDataObjectTest, ManyValuesReadRewriteAndRemoveLikeFew)
{
    // Builds the text of one value as layout 0 or 1 would print it, so that the saved document can
    // be compared as a whole.
    const auto child = [](int layout, const std::string& name, int value) {
        const std::string text = std::to_string(value);
        return layout == 0 ? "<" + name + ">" + text + "</" + name + ">"
                           : "<INTEGER name=\"" + name + "\">" + text + "</INTEGER>";
    };
    for (int layout : {0, 1}) {
        SCOPED_TRACE(layout);
        std::string text = "<R>";
        // Forty values from v0 to v39, then a second v5 holding 105, so one name occurs twice with
        // other names between.
        for (int i = 0; i < 40; ++i)
            text += child(layout, "v" + std::to_string(i), i);
        text += child(layout, "v5", 105) + "</R>";
        std::unique_ptr<CXmlDataObject> loaded = Load(text, layout);
        ASSERT_NE(loaded, nullptr);
        int value = 0;
        EXPECT_TRUE(loaded->ReadInt("v39", value));
        EXPECT_EQ(value, 39);
        EXPECT_TRUE(loaded->ReadInt("v5", value));
        EXPECT_EQ(value, 5);
        // The write takes out the first v5, holding 5, and appends 7. The first match is now the
        // 105 that stood near the end.
        EXPECT_TRUE(loaded->WriteInt("v5", 7));
        EXPECT_TRUE(loaded->ReadInt("v5", value));
        EXPECT_EQ(value, 105);
        // Now 105 is taken out and 8 appended, so the 7 from the write before comes first. An
        // index that pointed at the newest entry would give 8 here.
        EXPECT_TRUE(loaded->WriteInt("v5", 8));
        EXPECT_TRUE(loaded->ReadInt("v5", value));
        EXPECT_EQ(value, 7);
        EXPECT_TRUE(loaded->WriteInt("new", 1));
        EXPECT_TRUE(loaded->ReadInt("new", value));
        EXPECT_EQ(value, 1);
        EXPECT_TRUE(loaded->Remove("v39"));
        EXPECT_FALSE(loaded->Contains("v39"));
        std::string expected = "<R>";
        // Ends at v38 because v39 was removed, and leaves out v5, whose remaining two entries come
        // after the loop.
        for (int i = 0; i < 39; ++i) {
            if (i != 5)
                expected += child(layout, "v" + std::to_string(i), i);
        }
        expected += child(layout, "v5", 7) + child(layout, "v5", 8) + child(layout, "new", 1) + "</R>";
        EXPECT_EQ(Save(*loaded), expected);
        // Clearing must empty the index as well: a stale entry for v0 would lead to an element
        // that is gone.
        loaded->Clear();
        EXPECT_FALSE(loaded->Contains("v0"));
        EXPECT_TRUE(loaded->WriteInt("v0", 2));
        EXPECT_TRUE(loaded->ReadInt("v0", value));
        EXPECT_EQ(value, 2);
    }
}

// White space between tags makes no text, so "s" reads as an empty string and fails as an int,
// unlike a text such as "abc". White space inside a CDATA section is kept.
TEST(XmlDataObjectTest, WhiteSpaceOnlyTextReadsAsNoText)
{
    std::unique_ptr<CXmlDataObject> loaded = Load("<R>\n  <s>   </s>\n  <t><![CDATA[  x ]]></t>\n</R>", 0);
    ASSERT_NE(loaded, nullptr);
    char* text = nullptr;
    EXPECT_TRUE(loaded->ReadString("s", text));
    EXPECT_STREQ(text, "");
    delete[] text;
    text = nullptr;
    EXPECT_TRUE(loaded->ReadString("t", text));
    EXPECT_STREQ(text, "  x ");
    delete[] text;
    int i = 3;
    EXPECT_FALSE(loaded->ReadInt("s", i));
}

// The XML library's white-space condensing is one setting for the whole
// process: loading and saving leave it as they found it, and texts written
// here read back the same under either setting, through a string and a file.
TEST(XmlDataObjectTest, TextsRoundTripWhateverTheWhiteSpaceSetting)
{
    CTempFolder folder("morvik-xml");
    const std::string path = folder.Path("spaces.xml");
    // Covers runs of spaces, white space alone, a CR LF pair, the mark that ends a CDATA section,
    // and a text that looks like a character reference but has to stay as typed.
    const char* texts[] = {"  My   Preset  ", " ", "\t", "a\r\nb  c", "x]]>y  ]]>", "&#x41; is not A", "plain"};
    // Kept so that the setting can be restored at the end. The checks of this test do not stop it
    // when they fail, so the last line is still reached.
    const bool before = TiXmlBase::IsWhiteSpaceCondensed();
    for (bool condense : {true, false}) {
        TiXmlBase::SetCondenseWhiteSpace(condense);
        for (int layout = 0; layout < 3; ++layout) {
            CXmlDataObject object("R", layout);
            for (size_t i = 0; i < sizeof(texts) / sizeof(texts[0]); ++i)
                object.WriteString(("s" + std::to_string(i)).c_str(), texts[i]);
            const CReadBack readBack(object, path, layout);
            for (const CXmlDataObject* source : readBack.Sources()) {
                for (size_t i = 0; i < sizeof(texts) / sizeof(texts[0]); ++i) {
                    // Attribute values are never condensed, but "&#x" is the
                    // printer's own: it passes through unescaped there.
                    if (layout == 2 && i == 5)
                        continue;
                    char* text = nullptr;
                    EXPECT_TRUE(source->ReadString(("s" + std::to_string(i)).c_str(), text));
                    EXPECT_STREQ(text, texts[i]) << condense << " " << layout << " " << i;
                    delete[] text;
                }
            }
            // Checked after each save and load, so a change of the setting is caught in the layout
            // that made it.
            EXPECT_EQ(TiXmlBase::IsWhiteSpaceCondensed(), condense);
        }
    }
    TiXmlBase::SetCondenseWhiteSpace(before);
}

TEST(XmlDataObjectTest, EveryNameButTheEmptyOneRoundTripsInEveryLayout)
{
    // Names that XML does not allow, and allowed ones that look like a coded character. 0x30 is
    // the code of "0", so "0" and "_x30_" could end up under one stored name if the second were
    // not marked in some way.
    const char* other[] = {
        "1abc", "0", "has space", "a<b", "-x", ".x", ":x", "a/b", "a=b", "a\"b", "\x7F", "_x30_", "max_x", "a_x20_b"};
    const char* valid[] = {"a", "_y", "a.b-c:d_1", "Item12",
        "Gr\xC3\xB6\xC3\x9F"
        "e"};
    for (int layout = 0; layout < 3; ++layout) {
        // All of them in one object: no two names meet in one stored name.
        CXmlDataObject object("R", layout);
        // A running number is the value of each name. The read loop starts again from 0 in the
        // same order, so a value found under the wrong name shows as a wrong number.
        int number = 0;
        for (const char* name : other)
            ASSERT_TRUE(object.WriteInt(name, ++number)) << layout << " " << name;
        for (const char* name : valid)
            ASSERT_TRUE(object.WriteInt(name, ++number)) << layout << " " << name;
        ASSERT_TRUE(object.WriteObject("7", CGuiWriter()));
        ASSERT_TRUE(object.WriteString("8 8", "eight"));
        const std::string saved = Save(object);
        // Valid names must appear unchanged in the text, so documents stay readable.
        for (const char* name : valid)
            EXPECT_NE(saved.find(name), std::string::npos) << name;
        std::unique_ptr<CXmlDataObject> loaded = Load(saved, layout);
        ASSERT_NE(loaded, nullptr) << layout;
        for (const CXmlDataObject* source : {&object, loaded.get()}) {
            number = 0;
            for (const char* name : other) {
                int value = 0;
                EXPECT_TRUE(source->ReadInt(name, value)) << layout << " " << name;
                EXPECT_EQ(value, ++number) << layout << " " << name;
            }
            for (const char* name : valid) {
                int value = 0;
                EXPECT_TRUE(source->ReadInt(name, value)) << layout << " " << name;
                EXPECT_EQ(value, ++number) << layout << " " << name;
            }
            CGuiReader gui;
            EXPECT_TRUE(source->ReadObject("7", gui));
            EXPECT_EQ(gui.skinFile, "default.xml");
            char* text = nullptr;
            EXPECT_TRUE(source->ReadString("8 8", text));
            EXPECT_STREQ(text, "eight");
            delete[] text;
        }
        // Removing must find a name that is stored in another form. Empty and null names are
        // refused when writing, and a null name is also not found when reading.
        EXPECT_TRUE(object.Remove("0"));
        EXPECT_FALSE(object.Contains("0"));
        EXPECT_FALSE(object.WriteInt("", 1));
        EXPECT_FALSE(object.WriteInt(nullptr, 1));
        int value = 0;
        EXPECT_FALSE(object.ReadInt(nullptr, value));
        EXPECT_FALSE(object.Contains(nullptr));
    }
    EXPECT_FALSE(IsValidXmlName(nullptr));
}

// A lookup must also try the plain name: a document holding "max_x" as it stands is read, and its
// attribute can be removed by that name.
TEST(XmlDataObjectTest, NamesWrittenAsTheyAreBeforeTheEncodingStillRead)
{
    std::unique_ptr<CXmlDataObject> elements = Load("<R><max_x>5</max_x></R>", 0);
    std::unique_ptr<CXmlDataObject> attributes = Load("<R max_x=\"6\" />", 2);
    ASSERT_NE(elements, nullptr);
    ASSERT_NE(attributes, nullptr);
    int value = 0;
    EXPECT_TRUE(elements->ReadInt("max_x", value));
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(attributes->ReadInt("max_x", value));
    EXPECT_EQ(value, 6);
    EXPECT_TRUE(attributes->Remove("max_x"));
    EXPECT_FALSE(attributes->Contains("max_x"));
}

TEST(XmlDataObjectTest, NamedAttributeSetsRoundTripInEveryLayout)
{
    CTempFolder folder("morvik-xml");
    const std::string path = folder.Path("attributes.xml");
    Morvik::Containers::CNamedAttributes original;
    original.SetAttribute("colour", "dark  red");
    original.SetAttribute("size", "12");
    // A name that is not valid in XML together with an empty value, so both have to survive at
    // once.
    original.SetAttribute("1st", "");
    for (int layout = 0; layout < 3; ++layout) {
        CXmlDataObject object("R", layout);
        ASSERT_TRUE(CSerializableNamedAttributes(&original).Serialize(object));
        const CReadBack readBack(object, path, layout);
        for (const CXmlDataObject* source : readBack.Sources()) {
            Morvik::Containers::CNamedAttributes copy;
            // Present before the read, so the test shows that reading replaces the set and does
            // not add to it.
            copy.SetAttribute("stale", "x");
            EXPECT_TRUE(CSerializableNamedAttributes(&copy).DeSerialize(*source)) << layout;
            EXPECT_EQ(copy.GetCount(), 3u) << layout;
            EXPECT_STREQ(copy.GetAttribute("colour"), "dark  red") << layout;
            EXPECT_STREQ(copy.GetAttribute("size"), "12") << layout;
            EXPECT_STREQ(copy.GetAttribute("1st"), "") << layout;
            EXPECT_EQ(copy.GetAttribute("stale"), nullptr) << layout;
        }
    }
    // What files written before the mend hold (the count alone) still reads:
    // the entries were never stored, so the set comes back empty.
    std::unique_ptr<CXmlDataObject> old = Load("<R><count>2</count></R>", 0);
    ASSERT_NE(old, nullptr);
    Morvik::Containers::CNamedAttributes copy;
    // The count promises two entries that are not there, so the read fails and the set is left
    // empty.
    EXPECT_FALSE(CSerializableNamedAttributes(&copy).DeSerialize(*old));
    EXPECT_EQ(copy.GetCount(), 0u);
}

// Thirty generated trees per layout. The seed fixes the tree, and it is printed with the layout
// when a check fails, so that one case can be run again.
TEST(XmlDataObjectTest, MemDataObjectTreesRoundTripInEveryLayout)
{
    CTempFolder folder("morvik-xml");
    const std::string path = folder.Path("tree.xml");
    for (int layout = 0; layout < 3; ++layout) {
        for (unsigned seed = 100; seed < 130; ++seed) {
            CMemDataObject original;
            CRandomTreeWriter(seed, 3).Serialize(original);
            CXmlDataObject xml("Root", layout);
            ASSERT_TRUE(original.Serialize(xml)) << layout << " " << seed;

            // From the same document, through a string and through a file.
            std::unique_ptr<CXmlDataObject> fromString = Load(Save(xml), layout);
            ASSERT_NE(fromString, nullptr);
            ASSERT_TRUE(xml.SaveToFile(path.c_str()));
            // Built with another root name on purpose, as the name in the file is the one that
            // counts.
            CXmlDataObject fromFile("Other", layout);
            ASSERT_TRUE(fromFile.LoadFromFile(path.c_str(), Morvik::Core::CStopCheck::ReadWhole()));
            for (const CXmlDataObject* source : {&xml, fromString.get(), &fromFile}) {
                CMemDataObject copy;
                EXPECT_TRUE(copy.DeSerialize(*source)) << layout << " " << seed;
                EXPECT_EQ(Dump(copy), Dump(original)) << layout << " " << seed;
            }
        }
    }
}

// A failed read must not leave half of a tree, nor what the target held before.
TEST(XmlDataObjectTest, WrongDocumentGivesFalseAndAnEmptyObject)
{
    struct SCase
    {
        const char* what;
        const char* text;
    };
    const SCase cases[] = {
        {"another root", "<Settings><skinFile>x</skinFile></Settings>"},
        {"item of the wrong kind",
            "<R><ItemsCount>1</ItemsCount><ItemName0>a</ItemName0>"
            "<Item0><type>2</type><value>AAE=</value></Item0></R>"},
        {"unknown kind",
            "<R><ItemsCount>1</ItemsCount><ItemName0>a</ItemName0>"
            "<Item0><type>12</type><value>AQAAAA==</value></Item0></R>"},
        {"item without name", "<R><ItemsCount>1</ItemsCount><Item0><type>2</type><value>AQAAAA==</value></Item0></R>"},
        {"value not Base64",
            "<R><ItemsCount>1</ItemsCount><ItemName0>a</ItemName0>"
            "<Item0><type>2</type><value>AQ!AAA==</value></Item0></R>"},
        {"item is a value", "<R><ItemsCount>1</ItemsCount><ItemName0>a</ItemName0><Item0>5</Item0></R>"},
    };
    for (const SCase& c : cases) {
        std::unique_ptr<CXmlDataObject> loaded = Load(c.text, 0);
        ASSERT_NE(loaded, nullptr) << c.what;
        CMemDataObject target;
        // This old value has to vanish although the read fails; "n=0" is what Dump gives for an
        // object without values.
        target.WriteInt("old", 1);
        EXPECT_FALSE(target.DeSerialize(*loaded)) << c.what;
        EXPECT_EQ(Dump(target), "n=0") << c.what;
    }

    // A count that is not a number reads as success and keeps the default 0.
    std::unique_ptr<CXmlDataObject> loaded = Load("<R><ItemsCount>many</ItemsCount></R>", 0);
    ASSERT_NE(loaded, nullptr);
    CMemDataObject target;
    EXPECT_TRUE(target.DeSerialize(*loaded));
    EXPECT_EQ(Dump(target), "n=0");
}

// One start tag and one end tag per level: a depth of 2 gives <a><a></a></a>.
std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

// Loads text through a string and through a file; both roads must agree.
void ExpectLoads(const std::string& text, bool loads, const std::string& what)
{
    // A new folder for each call, so the file cannot be left over from an earlier document.
    CTempFolder folder("morvik-xml");
    const std::string path = folder.Path("doc.xml");
    {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    CXmlDataObject fromString("R", 0);
    EXPECT_EQ(
        fromString.LoadFromString(text.data(), static_cast<int>(text.size()), Morvik::Core::CStopCheck::ReadWhole()),
        loads)
        << what;
    CXmlDataObject fromFile("R", 0);
    EXPECT_EQ(fromFile.LoadFromFile(path.c_str(), Morvik::Core::CStopCheck::ReadWhole()), loads) << what;
}

std::string Repeated(const std::string& part, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}

// The names a0, a1 and so on differ, so a refusal comes from their number and not from a repeated
// name.
std::string WithAttributes(int count)
{
    std::string text = "<R";
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"1\"";
    return text + "/>";
}

// Limits are tested in pairs, with a document exactly at the limit that loads and one just past it
// that does not. The other rows are malformed or hide their nesting behind quotes, comments or
// stray tags, where a check that counted differently from the parser would let them through.
TEST(XmlDataObjectTest, HostileDocumentsAreRefusedBeforeTheyReachTheParser)
{
    struct SCase
    {
        const char* what;
        std::string text;
        bool loads;
    };
    // The root takes part in the counts: "<R></R>" is 7 bytes, hence kMaxXmlBytes - 7, and R is
    // one element, hence kMaxXmlElements - 1. An attribute is checked against the earlier ones of
    // its element, so 256 of them cost 0 + 1 + ... + 255 = 32640 checks, and the limit divided by
    // this gives how many such elements fit.
    const SCase cases[] = {
        {"deepest nesting", Nested(kMaxXmlNesting), true},
        {"one level deeper", Nested(kMaxXmlNesting + 1), false},
        {"very deep", Nested(100000), false},
        {"stray end tag first", "</x>" + Nested(100000), false},
        {"comment first", "<!-- <a> -->" + Nested(100000), false},
        {"quote hiding the nesting", "<Preset a='>" + Repeated("<b>", 38000), false},
        {"end tag of CDATA", "<a></<![CDATA[", false},
        {"markup after a lone less-than", "<R>< '>" + Repeated("<a>", 1000) + "'>", false},
        {"declaration quote hiding the nesting", "<?xml version='1.0' x=\"a version='b\"?><R/>", false},
        {"most attributes", WithAttributes(kMaxXmlAttributes), true},
        {"one attribute more", WithAttributes(kMaxXmlAttributes + 1), false},
        {"a hundred thousand attributes", WithAttributes(100000), false},
        {"the most attribute checks",
            "<R>" + Repeated(WithAttributes(256), kMaxXmlAttributeChecks / (256 * 255 / 2)) + "</R>", true},
        {"attribute checks past them",
            "<R>" + Repeated(WithAttributes(256), kMaxXmlAttributeChecks / (256 * 255 / 2) + 1) + "</R>", false},
        {"largest document", "<R>" + std::string(kMaxXmlBytes - 7, 'x') + "</R>", true},
        {"one byte larger", "<R>" + std::string(kMaxXmlBytes - 6, 'x') + "</R>", false},
        {"most elements", "<R>" + Repeated("<a/>", kMaxXmlElements - 1) + "</R>", true},
        {"one element more", "<R>" + Repeated("<a/>", kMaxXmlElements) + "</R>", false},
        {"lead byte before the closing quote", "<R a=\"\xE0\"/>", false},
        {"lead byte at the end", "<R>\xF0</R>", false},
        {"complete UTF-8", "<R a=\"\xE2\x82\xAC\">\xC3\xA9</R>", true},
        {"unquoted attribute", "<R a=1/>", false},
        {"attributes without space", "<R a=\"1\"b=\"2\"/>", false},
        {"mismatched end tag", "<R><a></b></R>", false},
        {"unterminated comment", "<R><!-- </R>", false},
        {"doctype and processing instruction", "<!DOCTYPE R><?pi x?><R><?pi y?><!-- c --></R>", true},
    };
    for (const SCase& c : cases)
        ExpectLoads(c.text, c.loads, c.what);

    // Text after the first element is not read from a string, so it is not counted.
    const std::string tail = "<R/>" + Nested(100000);
    CXmlDataObject object("R", 0);
    EXPECT_TRUE(
        object.LoadFromString(tail.data(), static_cast<int>(tail.size()), Morvik::Core::CStopCheck::ReadWhole()));
}

TEST(XmlDocumentCheckTest, ParsedLengthEndsWhereTheParserStops)
{
    // What the parser meets is counted in what it reads: its nodes (white-space texts make none), the levels they
    // stand at, and the checks of an attribute against the earlier ones of its element.
    struct SCase
    {
        const char* text;
        bool firstElementOnly;
        bool accepted;
        size_t parseLength;
        long long nodes;
        long long levels;
        long long attributeChecks;
    };
    // In the first row a, b and c stand at levels 1, 2 and 3, so there are 3 nodes and 6 levels.
    // An attribute is a node at the level of its element: the last row has 4 nodes, 4 levels and 0
    // + 1 + 2 = 3 checks. White space after the root is still read, but the parser stops at other
    // text, so "<a/> junk <b/>" ends after 5 bytes.
    const SCase cases[] = {
        {"<a><b><c/></b></a>", false, true, 18, 3, 6, 0},
        {"<a x='&gt;' y=\"/>&lt;d>\"><b/></a>  ", false, true, 35, 4, 5, 1},
        {"<a><!-- <b><c><d> --><![CDATA[<b><c><d>]]><?pi x ?><b/></a>", false, true, 59, 5, 9, 0},
        {"<a/><b><c/></b>", true, true, 4, 1, 1, 0},
        {"<a/><b><c/></b>", false, true, 15, 3, 4, 0},
        {"<a/> junk <b/>", false, true, 5, 1, 1, 0},
        {"\xEF\xBB\xBF<a/>", false, true, 7, 1, 1, 0},
        {"<?xml version='1.0'?>", false, false, 0, 0, 0, 0},
        {"", false, false, 0, 0, 0, 0},
        {"<!-->--><a/>", false, true, 12, 2, 2, 0},
        {"<a>x<b>y</b>\n </a>", false, true, 18, 4, 8, 0},
        {"<a p='1' q='2' r='3'/>", false, true, 22, 4, 4, 3},
    };
    for (const SCase& c : cases) {
        // A value that no row expects, so the check must set the length even when it refuses the
        // document; refused rows expect 0.
        size_t length = 99;
        EXPECT_EQ(CheckXmlDocument(
                      c.text, std::strlen(c.text), c.firstElementOnly, length, Morvik::Core::CStopCheck::ReadWhole()),
            c.accepted)
            << c.text;
        EXPECT_EQ(length, c.parseLength) << c.text;
        SXmlDocumentCounts counts;
        // Set to a wrong number beforehand, so counts that were added to and not started afresh
        // would show.
        counts.nodes = 99;
        EXPECT_EQ(CheckXmlDocument(c.text, std::strlen(c.text), c.firstElementOnly, length, counts,
                      Morvik::Core::CStopCheck::ReadWhole()),
            c.accepted)
            << c.text;
        EXPECT_EQ(c.nodes, counts.nodes) << c.text;
        EXPECT_EQ(c.levels, counts.levels) << c.text;
        EXPECT_EQ(c.attributeChecks, counts.attributeChecks) << c.text;
    }
}

// A file's or text's load given a judge of what its check counted parses only what the judge takes: the judge sees
// the bytes the parser would read (a text's up to the end of its first element) and the counts, and a document it
// refuses is not parsed, leaving no element.
TEST(XmlDataObjectTest, ALoadParsesOnlyWhatItsJudgeTakes)
{
    CTempFolder folder("morvik-xml");
    const std::string path = folder.Path("judged.xml");
    const std::string text = "<R a='1'><v>2</v></R>\n";
    std::ofstream(path, std::ios::binary) << text;
    // The same root as the file's text, but followed by a second element in place of the line
    // break. Read from a string, the root ends after 21 bytes; the file road also counts the line
    // break and sees 22.
    const std::string inText = "<R a='1'><v>2</v></R><after/>";
    using FLoad = std::function<bool(CXmlDataObject&, const CXmlDataObject::FAdmitDocument&)>;
    const struct
    {
        const char* what;
        FLoad load;
        size_t bytes;
    } roads[] = {
        {"file",
            [&](CXmlDataObject& object, const CXmlDataObject::FAdmitDocument& admit) {
                return object.LoadFromFile(path.c_str(), Morvik::Core::CStopCheck::ReadWhole(), admit);
            },
            text.size()},
        {"text",
            [&](CXmlDataObject& object, const CXmlDataObject::FAdmitDocument& admit) {
                return object.LoadFromString(
                    inText.data(), static_cast<int>(inText.size()), Morvik::Core::CStopCheck::ReadWhole(), admit);
            },
            text.size() - 1},
    };
    for (const auto& road : roads) {
        // The refused run uses the same document as the accepted one, so the answer of the judge
        // is the only difference.
        for (const bool takes : {true, false}) {
            SCOPED_TRACE(std::string(road.what) + (takes ? " taken" : " refused"));
            size_t seenBytes = 0;
            SXmlDocumentCounts seen;
            int asked = 0;
            CXmlDataObject object("R", 0);
            const bool loaded = road.load(object, [&](size_t bytes, const SXmlDocumentCounts& counts) {
                ++asked;
                seenBytes = bytes;
                seen = counts;
                return takes;
            });
            EXPECT_EQ(takes, loaded);
            EXPECT_EQ(1, asked);
            EXPECT_EQ(road.bytes, seenBytes);
            // The four nodes are R, its attribute a, the element v and the text 2.
            EXPECT_EQ(4, seen.nodes);
            int value = 0;
            // A refused document leaves no element to read from, so the read fails and the value
            // stays 0.
            EXPECT_EQ(takes, object.ReadInt("v", value));
            EXPECT_EQ(takes ? 2 : 0, value);
        }
    }
}

// A save writes the document only when its judge takes what a load's check counts of it, the same counts a load of
// the file hands its judge; refused, the file there keeps what it held.
TEST(XmlDataObjectTest, AFileSaveWritesOnlyWhatItsJudgeTakes)
{
    CTempFolder folder("morvik-xml");
    const std::string path = folder.Path("judged.xml");
    CXmlDataObject object("R", CXmlBaseDataObject::kElementLayout);
    ASSERT_TRUE(object.WriteInt("v", 2));
    ASSERT_TRUE(object.WriteInt("w", 3));
    for (const bool takes : {false, true}) {
        SCOPED_TRACE(takes ? "taken" : "refused");
        // Written anew before each save, so a refused save that had already opened or emptied the
        // file would be seen.
        std::ofstream(path, std::ios::binary) << "before";
        size_t savedBytes = 0;
        SXmlDocumentCounts saved;
        int asked = 0;
        EXPECT_EQ(takes, object.SaveToFile(path.c_str(), [&](size_t bytes, const SXmlDocumentCounts& counts) {
            ++asked;
            savedBytes = bytes;
            saved = counts;
            return takes;
        }));
        EXPECT_EQ(1, asked);
        const std::string written = ReadWholeFile(path);
        if (!takes) {
            EXPECT_EQ("before", written);
            continue;
        }
        CXmlDataObject loaded("R", 0);
        size_t loadedBytes = 0;
        SXmlDocumentCounts counted;
        ASSERT_TRUE(loaded.LoadFromFile(
            path.c_str(), Morvik::Core::CStopCheck::ReadWhole(), [&](size_t bytes, const SXmlDocumentCounts& counts) {
                loadedBytes = bytes;
                counted = counts;
                return true;
            }));
        // The judge is told the size of the file form, with its indentation, and not that of the
        // compact text.
        EXPECT_EQ(written.size(), savedBytes);
        EXPECT_EQ(loadedBytes, savedBytes);
        EXPECT_EQ(counted.nodes, saved.nodes);
        EXPECT_EQ(counted.levels, saved.levels);
        EXPECT_EQ(counted.attributeChecks, saved.attributeChecks);
        // Without this, counts that stayed 0 on both sides would pass as equal.
        EXPECT_LT(0, saved.nodes);
    }
}

// The text road and the file road read a document the same way: whenever the
// file road takes a mutated document, the text road takes the same root.
TEST(XmlDataObjectTest, TextAndFileRoadsAgreeOnMutatedDocuments)
{
    // A file in memory where there is such a place: thousands of rewrites of a disk file are slow.
    char pattern[] = "/dev/shm/morvik-xml-XXXXXX";
    // Creates the file and fills in the X characters of the pattern. It returns a negative number
    // where that folder does not exist, and then the temporary folder is used.
    const int descriptor = mkstemp(pattern);
    CTempFolder folder("morvik-xml");
    const std::string path = descriptor >= 0 ? std::string(pattern) : folder.Path("mutated.xml");
    // Only the name is needed from here on, since each round opens the file again.
    if (descriptor >= 0)
        close(descriptor);
    // Pieces that change how the text after them is read: openings without an end, lone quotes,
    // UTF-8 lead bytes without what follows them, and a byte order mark.
    const char* const pieces[] = {"<", ">", "</", "/>", "<![CDATA[", "]]>", "<!--", "-->", "'", "\"", "&#x", ";",
        "<?xml ", "?>", "\xF0", "\xC3", " a='1'", "=", "<a>", "</a>", "\t", "  ", "\xEF\xBB\xBF"};
    std::vector<std::string> originals;
    for (int layout = 0; layout < 3; ++layout) {
        for (unsigned seed = 0; seed < 10; ++seed) {
            CMemDataObject tree;
            CRandomTreeWriter(seed, 2).Serialize(tree);
            CXmlDataObject written("R", layout);
            tree.Serialize(written);
            originals.push_back(Save(written));
        }
    }
    // A fixed seed gives the same mutations on each run, so a failure can be repeated.
    std::mt19937 random(1212u);
    int taken = 0;
    for (int round = 0; round < 3000; ++round) {
        const int layout = round % 3;
        // The originals are stored ten to a layout. Round 14 has layout 2 and 14 / 3 = 4, so it
        // takes number 24, the fifth text of layout 2.
        std::string text = originals[size_t(layout * 10 + round / 3 % 10)];
        for (int e = 1 + int(random() % 4); e > 0; --e) {
            // The position may equal the length, which means the end of the text and is allowed
            // for insert, erase and substr. Adding 1 also avoids a division by zero when a text
            // has been erased entirely.
            const size_t at = random() % (text.size() + 1);
            switch (random() % 3) {
            case 0: text.insert(at, pieces[random() % (sizeof(pieces) / sizeof(pieces[0]))]); break;
            case 1: text.erase(at, 1 + random() % 10); break;
            default: text.insert(at, text.substr(at, random() % 20)); break;
            }
        }
        {
            std::ofstream out(path, std::ios::binary);
            out << text;
        }
        CXmlDataObject fromFile("R", layout);
        // Documents that the file road refuses are not compared: the string road stops after the
        // first element and may accept a text whose tail is broken.
        if (!fromFile.LoadFromFile(path.c_str(), Morvik::Core::CStopCheck::ReadWhole()))
            continue;
        ++taken;
        std::unique_ptr<CXmlDataObject> fromString = Load(text, layout);
        if (fromString == nullptr) {
            ADD_FAILURE() << "only the file road takes " << text;
            continue;
        }
        EXPECT_EQ(Save(*fromString), Save(fromFile)) << text;
    }
    // Guards against a loop that compares almost nothing because nearly all mutations were
    // refused.
    EXPECT_GT(taken, 200);
    // This file lies outside the temporary folder, so it has to be removed here.
    if (descriptor >= 0)
        std::remove(pattern);
}

TEST(XmlDataObjectTest, OnlyRegularFilesOfAtMostTheLimitAreRead)
{
    CTempFolder folder("morvik-xml");
    const std::string pipe = folder.Path("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string large = folder.Path("large.xml");
    {
        std::ofstream out(large, std::ios::binary);
        // The tags add 7 bytes to the limit, so the file is too large although its content is
        // harmless white space.
        out << "<R>" << std::string(kMaxXmlBytes, ' ') << "</R>";
    }
    // A named pipe without a writer would block a reader for ever.
    for (const std::string& path : {std::string("/dev/zero"), pipe, large, folder.Path()}) {
        CXmlDataObject object("R", 0);
        EXPECT_FALSE(object.LoadFromFile(path.c_str(), Morvik::Core::CStopCheck::ReadWhole())) << path;
    }
    // A file of exactly the limit is read, and loads.
    const std::string exact = folder.Path("exact.xml");
    {
        std::ofstream out(exact, std::ios::binary);
        out << "<R>" << std::string(kMaxXmlBytes - 7, ' ') << "</R>";
    }
    std::string bytes;
    // Reads the bytes without parsing them, so the size can be checked apart from the load.
    EXPECT_TRUE(CXmlDataObject::ReadFile(exact.c_str(), bytes, Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_EQ(kMaxXmlBytes, bytes.size());
    CXmlDataObject object("R", 0);
    EXPECT_TRUE(object.LoadFromFile(exact.c_str(), Morvik::Core::CStopCheck::ReadWhole()));
}

// Numbers must not follow the process locale: a locale with "," as decimal
// point and "." grouping must change nothing.
class CCommaDecimals : public std::numpunct<char>
{
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3, not the digit: groups of three, so a stream that followed this
    // locale would print 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

class XmlLocaleTest : public ::testing::Test
{
protected:
    // Runs after a failed or skipped test too. Both the C++ locale and the C library's are
    // process-wide, and a comma left behind would reach the tests that follow.
    void TearDown() override
    {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }

    // Called after a test has changed the locale. Writing is compared with an exact text and
    // reading starts from a fixed one, so a comma used in both directions cannot pass unnoticed.
    static void CheckNumbers()
    {
        CXmlDataObject object("R", 2);
        object.WriteDouble("d", 1234.5);
        object.WriteFloat("f", 0.25f);
        object.WriteInt("i", 1234567);
        EXPECT_EQ(Save(object), std::string(kDeclaration) + "<R d=\"1234.5\" f=\"0.25\" i=\"1234567\" />");
        double d = 0;
        float f = 0;
        int i = 0;
        std::unique_ptr<CXmlDataObject> loaded = Load("<R d=\"1234.5\" f=\"0.25\" i=\"1234567\" />", 2);
        ASSERT_NE(loaded, nullptr);
        EXPECT_TRUE(loaded->ReadDouble("d", d));
        EXPECT_TRUE(loaded->ReadFloat("f", f));
        EXPECT_TRUE(loaded->ReadInt("i", i));
        EXPECT_EQ(d, 1234.5);
        EXPECT_EQ(f, 0.25f);
        EXPECT_EQ(i, 1234567);
    }
};

TEST_F(XmlLocaleTest, CommaDecimalFacetChangesNothing)
{
    // The locale takes over the facet and deletes it. Such a combined locale has no name, so this
    // test is about C++ streams, and the next one covers the C library.
    std::locale::global(std::locale(std::locale::classic(), new CCommaDecimals));
    CheckNumbers();
}

TEST_F(XmlLocaleTest, GermanProcessLocaleChangesNothing)
{
    std::locale german;
    bool found = false;
    // The name of the locale differs between systems, and std::locale throws for one that is not
    // installed, so the spellings are tried in turn.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
        try {
            german = std::locale(name);
            found = true;
            break;
        } catch (const std::runtime_error&) {
        }
    }
    if (!found)
        GTEST_SKIP() << "no German locale installed; the facet test covers the stream side";
    std::locale::global(german); // also sets the C library's locale
    // Makes sure the C library really uses a comma now; otherwise the check below would prove
    // nothing.
    ASSERT_EQ(std::localeconv()->decimal_point[0], ',');
    CheckNumbers();
}

} // namespace
