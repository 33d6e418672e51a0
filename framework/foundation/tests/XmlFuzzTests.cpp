/*
 * Feeds damaged XML to CXmlDataObject and checks that each load either fails or gives a tree that
 * can be used. Four tests build texts by cutting, mutating, drawing random bytes or planting high
 * bytes, and hand them to Exercise, which loads from memory. The last test writes its texts to
 * disk and loads them by path. No test expects a given text to load or to fail. What they check is
 * that writing works after a successful load and is refused after a failed one.
 */
#include "framework/foundation/serialization/CMemDataObject.h"
#include "framework/foundation/serialization/CXmlDataObject.h"

#include "SerializationTestSupport.h"
#include "testsupport/core/CTempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

using namespace Morvik::Serialization;

namespace {

// Documents to start from: saved trees in every layout and hand-written
// documents with the XML constructs a file from elsewhere may hold.
std::vector<std::string> SeedDocuments()
{
    std::vector<std::string> documents = SerializationTest::WrittenRandomTrees(3);
    documents.push_back("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<!-- note -->\n<!DOCTYPE x>\n"
                        "<R a='1' b=\"&lt;&amp;&#x41;&#66;\"><s><![CDATA[raw <text>]]></s><e/>"
                        "<n>  12  </n><!-- inner --><t>caf\xC3\xA9 &quot;&apos;</t></R>");
    // ItemsCount must match the numbered pairs after it: 2 here, for indices 0 and 1. Item1 nests
    // an empty list, so a count of 0 is covered too.
    documents.push_back("<R><ItemsCount>2</ItemsCount><ItemName0>a</ItemName0><Item0><type>2</type>"
                        "<value>AQAAAA==</value></Item0><ItemName1>b</ItemName1><Item1><type>0</type>"
                        "<value><ItemsCount>0</ItemsCount></value></Item1></R>");
    return documents;
}

// Loads text every way the stream offers and uses whatever loaded. Only a
// crash, a sanitizer report or a broken invariant fails.
void Exercise(const std::string& text, int layout)
{
    CXmlDataObject object("Root", layout);
    const bool loaded
        = object.LoadFromString(text.data(), static_cast<int>(text.size()), Morvik::Core::CStopCheck::ReadWhole());
    // Rejected text is a normal outcome. The object must then refuse writes, and nothing more is
    // read from it.
    if (!loaded) {
        EXPECT_FALSE(object.WriteInt("x", 1));
        return;
    }
    CMemDataObject tree;
    tree.DeSerialize(object);
    char* textOut = nullptr;
    void* block = nullptr;
    int size = 0;
    double d = 0;
    // The reads may fail, since most texts lack these names. A string that is returned is an array
    // the caller must free.
    if (object.ReadString("ItemName0", textOut))
        delete[] textOut;
    // The block comes back as void*, which cannot be deleted as such, so it is freed as a char
    // array.
    if (object.ReadData("value", block, size))
        delete[] static_cast<char*>(block);
    object.ReadDouble("n", d);

    // What loaded prints, and what prints loads again.
    char* saved = nullptr;
    // ASSERT leaves Exercise at once, so a null pointer never reaches the std::string below.
    ASSERT_TRUE(object.SaveToString(saved));
    const std::string printed(saved);
    delete[] saved;
    CXmlDataObject again("Root", layout);
    EXPECT_TRUE(
        again.LoadFromString(printed.data(), static_cast<int>(printed.size()), Morvik::Core::CStopCheck::ReadWhole()))
        << printed;
    // The write comes last so that the printed text holds only what was loaded.
    EXPECT_TRUE(object.WriteInt("x", 1));
}

TEST(XmlFuzzTest, EveryTruncationOfTheSeedDocuments)
{
    const std::vector<std::string> documents = SeedDocuments();
    for (size_t d = 0; d < documents.size(); ++d) {
        const std::string& document = documents[d];
        // The bound is inclusive, so both the empty text and the whole document are tried. Cuts
        // fall between bytes and can split a UTF-8 character.
        for (size_t length = 0; length <= document.size(); ++length)
            Exercise(document.substr(0, length), static_cast<int>(d % 3));
    }
}

TEST(XmlFuzzTest, MutatedDocuments)
{
    // The fixed seed repeats the same draws on every run, so a failing round can be reached again.
    std::mt19937 random(20261212);
    const std::vector<std::string> documents = SeedDocuments();
    static const char kSpecial[] = "<>&;/=\"'![]-?#x0 \n\t\x80\xC3\xFF";
    for (int round = 0; round < 3000; ++round) {
        std::string text = documents[random() % documents.size()];
        const int mutations = 1 + static_cast<int>(random() % 4);
        // An erase can empty the text, and the modulo below would then divide by zero.
        for (int m = 0; m < mutations && !text.empty(); ++m) {
            const size_t at = random() % text.size();
            switch (random() % 4) {
            case 0: text[at] = static_cast<char>(random()); break;
            // The size less one keeps the closing null of the array out of the draw.
            case 1: text[at] = kSpecial[random() % (sizeof(kSpecial) - 1)]; break;
            case 2: text.erase(at, 1 + random() % 8); break;
            // Repeats up to 8 bytes in place: "abc" at 1 with a count of 2 becomes "abcbc".
            default: text.insert(at, text.substr(at, 1 + random() % 8)); break;
            }
        }
        Exercise(text, round % 3);
    }
}

TEST(XmlFuzzTest, RandomBytes)
{
    std::mt19937 random(424242);
    static const char kAlphabet[] = "<<<>>>//=\"'ab ?!-[]&;#x\n";
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 200);
        for (int i = 0; i < length; ++i)
            text += random() % 3 == 0 ? static_cast<char>(random()) : kAlphabet[random() % (sizeof(kAlphabet) - 1)];
        // Every second text starts inside an open element, so that content is reached as well as
        // the prolog. Parity and the layout's modulo 3 are independent: rounds 0 and 3 share
        // layout 0, one with the prefix and one without.
        if (round % 2 == 0)
            text = "<R>" + text;
        Exercise(text, round % 3);
    }
}

TEST(XmlFuzzTest, BytesFromLeadBytesUpEverywhere)
{
    // UTF-8 lead and continuation bytes where the reader counts lines and
    // columns: in text, names, attribute values and at the very end.
    for (int b = 0x80; b <= 0xFF; ++b) {
        const std::string c(1, static_cast<char>(b));
        // In the unclosed texts the byte is the last one, so a lead byte such as 0xE2 promises two
        // more bytes that are not there.
        const std::string texts[] = {
            "<R>" + c,
            "<R>" + c + "</R>",
            "<" + c + "/>",
            c + "<R/>",
            "<R a='" + c,
            "<R a='" + c + "'/>",
            "<R" + c + "/>",
            "<R>" + c + c + c + "</R>",
            "<R><!--" + c,
            "<R><![CDATA[" + c,
            "<?xml version='" + c,
            "<R>&#x" + c + ";</R>",
        };
        for (const std::string& text : texts)
            Exercise(text, b % 3);
    }
}

TEST(XmlFuzzTest, TruncatedAndMutatedFiles)
{
    const CTempFolder folder("morvik-xml-fuzz");
    const std::string path = folder.Path("doc.xml");
    std::mt19937 random(777);
    const std::vector<std::string> documents = SeedDocuments();
    for (int round = 0; round < 300; ++round) {
        std::string text = documents[random() % documents.size()];
        // Adding one to the size allows every length from 0 to the full text.
        text.resize(random() % (text.size() + 1));
        if (!text.empty() && random() % 2 == 0)
            text[random() % text.size()] = static_cast<char>(random());
        {
            // The inner scope closes the stream, so the bytes are written out before the load
            // opens the path. Opening it also drops the previous round's content, and binary mode
            // keeps line ends as they are.
            std::ofstream out(path, std::ios::binary);
            out << text;
        }
        CXmlDataObject object("Root", round % 3);
        if (object.LoadFromFile(path.c_str(), Morvik::Core::CStopCheck::ReadWhole())) {
            CMemDataObject tree;
            tree.DeSerialize(object);
            EXPECT_TRUE(object.WriteInt("x", 1));
        } else {
            EXPECT_FALSE(object.WriteInt("x", 1));
        }
    }
}

} // namespace
