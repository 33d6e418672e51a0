// Skins declaring an encoding whose second bytes may be markup (Shift_JIS, Big5, GBK, GB18030) are read into
// UTF-8 by the reader's own transcoder before anything reads their markup: they load, their text as the reader
// reads it, and their UTF-8 is bounded as a file's bytes are.
#include "SkinParserTestSupport.h"

#include "Source/Common/Morvik/SkinEngine/Core/CLoadBudget.h"
#include "framework/foundation/core/Limits.h"

#include <string>

using namespace Morvik::SkinEngine;
using SkinParserTest::Repeat;
using SkinParserTest::SkinParserFixture;
using Strings = std::vector<std::string>;

namespace {

class SkinEncodings : public SkinParserFixture
{
protected:
    static std::string Declared(const std::string& encoding, const std::string& body)
    {
        return "<?xml version='1.0' encoding='" + encoding + "'?>\n<SKIN>" + body + "</SKIN>\n";
    }
};

// Half-width katakana A: one byte of Shift_JIS, three of UTF-8.
const std::string kNarrowA = "\xB1";
const std::string kNarrowAUtf8 = "\xEF\xBD\xB1";

} // namespace

// An all-ASCII skin that only declares the encoding loads as it did; one with text of the encoding in its
// attribute values loads that text as UTF-8, second bytes that read as markup ("\", "]", "@", digits) included.
TEST_F(SkinEncodings, SkinsOfEncodingsWhoseSecondBytesMayBeMarkupLoadTheirTextAsUtf8)
{
    const struct
    {
        const char* encoding;
        // Text in the encoding, and the same in UTF-8.
        std::string text;
        std::string utf8;
    } cases[] = {
        // "ソ" 0x83 0x5C, "表" 0x95 0x5C, the ideographic space 0x81 0x40, a half-width katakana.
        {"Shift_JIS", "\x83\x5C\x95\x5C\x81\x40\xB1", "\xE3\x82\xBD\xE8\xA1\xA8\xE3\x80\x80\xEF\xBD\xB1"},
        // "許" 0xB3 0x5C, "一" 0xA4 0x40.
        {"Big5", "\xB3\x5C\xA4\x40", "\xE8\xA8\xB1\xE4\xB8\x80"},
        {"Big5-HKSCS", "\xB3\x5C\xA4\x40", "\xE8\xA8\xB1\xE4\xB8\x80"},
        // "丂" 0x81 0x40, "乗" 0x81 0x5C.
        {"GBK", "\x81\x40\x81\x5C", "\xE4\xB8\x82\xE4\xB9\x97"},
        // U+0080 and U+20000 of four bytes (digits second and fourth), "é" of two.
        {"GB18030", std::string("\x81\x30\x81\x30\x95\x32\x82\x36\xA8\xA6"), "\xC2\x80\xF0\xA0\x80\x80\xC3\xA9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        for (const bool ascii : {true, false}) {
            SCOPED_TRACE(ascii ? "all ASCII" : "text of the encoding");
            log.Clear();
            handlers.events.clear();
            const std::string value = ascii ? "plain" : c.text;
            // The text ends right before the quote and the element's end, and fills a comment.
            const std::string path = folder.Write("skin.xml",
                Declared(c.encoding, "<A v='" + value + "'/><!-- " + value + " --><B w='" + value + "x'/>"));
            EXPECT_TRUE(parser.Parse(path.c_str()));
            EXPECT_EQ(Messages(0), Strings{});
            const std::string utf8 = ascii ? "plain" : c.utf8;
            EXPECT_EQ(Body(), (Strings{"<A v=" + utf8 + ">", "</A>", "<B w=" + utf8 + "x>", "</B>"}));
        }
    }
}

// Bytes the encoding does not hold read as the substitute character, which the reader refuses as it did when it
// read the encoding itself.
TEST_F(SkinEncodings, BytesTheEncodingDoesNotHoldAreRefusedByTheReader)
{
    // 0x81 needs a second byte of 0x40 to 0xFC in Shift_JIS.
    const std::string path = folder.Write("skin.xml", Declared("Shift_JIS", "<A v='\x81\x20'/>"));
    EXPECT_FALSE(parser.Parse(path.c_str()));
    EXPECT_EQ(Messages(0), Strings{"Fatal error line 2: invalid character 0x1A in attribute value 'v' (skin.xml)"});
    EXPECT_EQ(Body(), Strings{});
}

// The file's bytes are bounded as any file's; their UTF-8, up to three times as many, is bounded as a file's
// bytes too: a file whose UTF-8 is the bound loads, one byte more and it is not read.
TEST_F(SkinEncodings, TheUtf8OfATranscodedFileIsBoundedAsAFilesBytes)
{
    const std::string head = "<?xml version='1.0' encoding='Shift_JIS'?>\n<SKIN><A v='" + kNarrowA + "'/><!-- ";
    const std::string tail = " --></SKIN>\n";
    // Lines of 99 narrow katakana, 298 bytes of UTF-8 each with its line end.
    const std::string line = Repeat(kNarrowA, 99) + "\n";
    const long long lineUtf8 = 99 * 3 + 1;
    const long long room = CParseBudget::kMaxFileBytes - static_cast<long long>(head.size() + tail.size()) - 2;
    const std::string lines = Repeat(line, static_cast<int>(room / lineUtf8));
    const std::string padding(static_cast<size_t>(room % lineUtf8), 'x');
    const struct
    {
        const char* what;
        std::string text;
        bool loads;
    } cases[] = {
        {"the bound", head + lines + padding + tail, true},
        {"a byte more", head + lines + padding + "x" + tail, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        handlers.events.clear();
        ASSERT_LT(static_cast<long long>(c.text.size()), CParseBudget::kMaxFileBytes / 2);
        const std::string path = folder.Write("skin.xml", c.text);
        EXPECT_EQ(c.loads, parser.Parse(path.c_str()));
        if (c.loads) {
            EXPECT_EQ(Messages(0), Strings{});
            EXPECT_EQ(Body(), (Strings{"<A v=" + kNarrowAUtf8 + ">", "</A>"}));
        } else {
            EXPECT_EQ(Messages(0),
                Strings{path + ": read from Shift_JIS into UTF-8, more than "
                    + std::to_string(CParseBudget::kMaxFileBytes) + " bytes; the file is not read."});
            EXPECT_EQ(Body(), Strings{});
        }
    }
}

// A large skin of Japanese text (20,000 elements whose values hold second bytes that read as markup, 4 MB of
// comments between them) loads whole, each value as UTF-8: the characters cut at the reader's pieces included.
TEST_F(SkinEncodings, ALargeShiftJisSkinLoadsWhole)
{
    // "ソフト表示" then the element's number.
    const std::string text = "\x83\x5C\x83\x74\x83\x67\x95\x5C\x8E\xA6";
    const std::string utf8 = "\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88\xE8\xA1\xA8\xE7\xA4\xBA";
    const int elements = 20000;
    const std::string note = "<!-- " + Repeat(text, 20) + " -->\n";
    std::string body;
    Strings expected;
    for (int i = 0; i < elements; ++i) {
        body += "<A v='" + text + std::to_string(i) + "'/>" + note;
        expected.push_back("<A v=" + utf8 + std::to_string(i) + ">");
        expected.push_back("</A>");
    }
    const std::string skin = Declared("Shift_JIS", body);
    ASSERT_GT(skin.size(), 4u * 1000 * 1000);
    EXPECT_TRUE(parser.Parse(folder.Write("skin.xml", skin).c_str()));
    EXPECT_EQ(Messages(0), Strings{});
    EXPECT_EQ(Body(), expected);
}

// The file's bytes are charged to the load, and its UTF-8 past them too: its load costs what the same text
// written in UTF-8 costs (its declaration four bytes longer).
TEST_F(SkinEncodings, ATranscodedFileCostsItsLoadWhatItsUtf8Would)
{
    CLoadBudget load(&log, CLoadBudget::EKind::kSkinFile);
    parser.GetBudget().SetLoadBudget(&load);
    const auto cost = [&](const std::string& encoding, const std::string& narrowA) {
        load.Reset();
        const std::string text = Declared(encoding, "<A v='x'/><!-- " + Repeat(narrowA, 1000) + " -->");
        EXPECT_TRUE(parser.Parse(folder.Write("skin.xml", text).c_str()));
        return load.GetCost();
    };
    const long long utf8 = cost("UTF-8", kNarrowAUtf8);
    EXPECT_EQ(cost("Shift_JIS", kNarrowA), utf8 + 4 * Morvik::Limits::kSkinFileByteNanoseconds);
    EXPECT_EQ(Messages(0), Strings{});
}
