// A load parses its skin twice (the model, then the widgets): the second parse replays what the first read of
// each file instead of reading it again. The replay tells the handlers, the log and the budget just what reading
// the file told them, also of a file replaced or deleted since; a file the first parse did not read whole, or
// whose reading would hold too much, is read again.
#include "SkinParserTestSupport.h"
#include "testsupport/core/OrdinarySkin.h"

#include <cstdio>

using namespace Morvik::SkinEngine;
using SkinParserTest::SkinParserFixture;
using Strings = std::vector<std::string>;
using EReadings = CSkinParser::EReadings;

namespace {

// What a parse told: the handlers' events, every message with its severity, and the budget's counts when the root
// element ended.
struct SPass
{
    bool ok = false;
    Strings events;
    Strings messages;
    Strings budget;
    bool operator==(const SPass& other) const
    {
        return ok == other.ok && events == other.events && messages == other.messages && budget == other.budget;
    }
    bool operator!=(const SPass& other) const { return !(*this == other); }
};

void PrintTo(const SPass& pass, std::ostream* out)
{
    *out << (pass.ok ? "ok" : "failed");
    for (const Strings* list : {&pass.events, &pass.messages, &pass.budget}) {
        for (const std::string& text : *list)
            *out << "\n  " << text;
    }
}

// Notes the budget's counts when the root element ends.
class CBudgetAtEnd : public CSkinParser::EndHandler
{
public:
    CBudgetAtEnd(CSkinParser& parser, Strings& out) : m_parser(parser), m_out(out) { }
    bool Execute() override
    {
        const CParseBudget& budget = m_parser.GetBudget();
        m_out = {"bytes " + std::to_string(budget.GetBytes()), "elements " + std::to_string(budget.GetElements()),
            "iterations " + std::to_string(budget.GetIterations()),
            "formulas " + std::to_string(budget.GetFormulaCost())};
        return true;
    }

private:
    CSkinParser& m_parser;
    Strings& m_out;
};

class SkinFileReadings : public SkinParserFixture
{
protected:
    SkinFileReadings() { parser.RegisterEndElementHandler("SKIN", new CBudgetAtEnd(parser, m_budget)); }

    // Parses path with readings as given.
    SPass Pass(const std::string& path, EReadings readings)
    {
        parser.SetReadings(readings);
        log.Clear();
        handlers.events.clear();
        m_budget.clear();
        SPass pass;
        pass.ok = parser.Parse(path.c_str());
        pass.events = handlers.events;
        for (int i = 0; i < log.GetMessageCount(); ++i)
            pass.messages.push_back(
                std::to_string(log.GetMessage(i).severity) + " " + log.GetMessage(i).text.GetString());
        pass.budget = m_budget;
        return pass;
    }

    Strings m_budget;
};

struct SFiles
{
    const char* what;
    // The skin, then the files it includes.
    std::vector<std::pair<std::string, std::string>> files;
    // A message the parse logs (empty: none).
    std::string message;
};

const SFiles kReadWhole[] = {
    {"includes, entities, comments, text and other than ASCII",
        {{"skin.xml",
             "<?xml version='1.0' encoding='UTF-8'?>\n<!DOCTYPE SKIN [<!ENTITY who 'Zo\xC3\xAB'>]>\n<SKIN>\n"
             "  <!-- a comment -->\n  <A who='&who;' v='\xC3\xA9t\xC3\xA9'>text</A>\n"
             "  <INCLUDE file='part.xml'/>\n  <INCLUDE file='part.xml'/>\n  <B/>\n</SKIN>\n"},
            {"part.xml", "<C>\n  <!-- another -->\n  <KNOB x='1' y='2'/>\n</C>"}},
        ""},
    {"a REPEAT count told at the start tag's line",
        {{"skin.xml", "<SKIN>\n<A/>\n<REPEAT count='1+'>\n<B/>\n</REPEAT>\n</SKIN>"}},
        "Line 3:'1+' is an invalid formula."},
    {"a REPEAT body told at the end tag's line",
        {{"skin.xml", "<SKIN>\n<REPEAT count='2'>\n<REPEAT count='2*'>\n<A/>\n</REPEAT>\n\n</REPEAT>\n</SKIN>"}},
        "Line 7:'2*' is an invalid formula."},
    {"a reader's error", {{"skin.xml", "<SKIN>\n<A/>\n</SKIN>\n<B/>"}}, "Fatal error line 4: "},
    {"a refused entity",
        {{"skin.xml",
            "<?xml version='1.0'?>\n<!DOCTYPE SKIN [<!ENTITY s SYSTEM 'other.txt'>]>\n<SKIN><A>&s;</A></SKIN>"}},
        "External entity refused: other.txt"},
};

} // namespace

// Each file is read once a load: the replay tells what the reading told, also of a file replaced or deleted since.
TEST_F(SkinFileReadings, AReplayTellsWhatTheReadingToldWithoutReadingTheFilesAgain)
{
    for (const SFiles& c : kReadWhole) {
        SCOPED_TRACE(c.what);
        for (const auto& file : c.files)
            folder.Write(file.first, file.second);
        const std::string skin = folder.Path(c.files.front().first);
        const SPass read = Pass(skin, EReadings::kRead);
        const SPass kept = Pass(skin, EReadings::kKeep);
        EXPECT_EQ(parser.GetKeptReadingCount(), c.files.size());
        for (const auto& file : c.files)
            folder.Write(file.first, "<SKIN><X/></SKIN>");
        const SPass replaced = Pass(skin, EReadings::kReplay);
        for (const auto& file : c.files)
            std::remove(folder.Path(file.first).c_str());
        const SPass deleted = Pass(skin, EReadings::kReplay);
        EXPECT_EQ(kept, read);
        EXPECT_EQ(replaced, read);
        EXPECT_EQ(deleted, read);
        EXPECT_FALSE(read.events.empty());
        EXPECT_FALSE(read.budget.empty());
        if (!c.message.empty()) {
            bool found = false;
            for (const std::string& message : read.messages)
                found = found || message.find(c.message) != std::string::npos;
            EXPECT_TRUE(found) << c.message;
        }
        // Reading forgets what was kept.
        for (const auto& file : c.files)
            folder.Write(file.first, "<SKIN><X/></SKIN>");
        const SPass again = Pass(skin, EReadings::kRead);
        EXPECT_EQ(parser.GetKeptReadingCount(), 0u);
        EXPECT_NE(again, read);
    }
}

// A file the first parse stopped in, or whose reading would hold more than its bound, is read again by the
// second, which tells the same as a plain read.
TEST_F(SkinFileReadings, AFileNotReadWholeOrPastTheBoundIsReadAgain)
{
    const std::string entity(4000, 'e');
    std::string uses;
    for (int i = 0; i < 15; ++i)
        uses += "&e;";
    std::string expanding = "<?xml version='1.0'?>\n<!DOCTYPE SKIN [<!ENTITY e '" + entity + "'>]>\n<SKIN>";
    for (int i = 0; i < 4; ++i)
        expanding += "<A v='" + uses + "'/>";
    expanding += "</SKIN>";
    const std::string tooLong(CParseBudget::kMaxEntityLength + 1, 'e');
    const struct
    {
        const char* what;
        std::string skin;
    } cases[] = {
        {"entities expanding past the reading's bound", expanding},
        {"an entity refused",
            "<?xml version='1.0'?>\n<!DOCTYPE SKIN [<!ENTITY e '" + tooLong + "'>]>\n<SKIN><A/></SKIN>"},
        {"nesting past the reader's depth",
            "<SKIN>" + SkinParserTest::Nest("<A>", "</A>", CParseBudget::kMaxElementDepth * 100 + 1) + "</SKIN>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string skin = folder.Write("skin.xml", c.skin);
        const SPass read = Pass(skin, EReadings::kRead);
        const SPass kept = Pass(skin, EReadings::kKeep);
        EXPECT_EQ(parser.GetKeptReadingCount(), 0u);
        EXPECT_EQ(Pass(skin, EReadings::kReplay), read);
        EXPECT_EQ(kept, read);
    }
}

// An author's large skin, its comments left out, is kept in a fraction of its bytes and replayed.
TEST_F(SkinFileReadings, AnAuthorsLargeSkinIsKeptAndReplayed)
{
    for (const std::string& name : OrdinarySkin::ElementNames())
        handlers.Register(parser, {name});
    parser.RegisterEndElementHandler("SKIN", new CBudgetAtEnd(parser, m_budget));
    const std::string skin = folder.Write("large.xml", OrdinarySkin::Make(2 * 1000 * 1000));
    const SPass kept = Pass(skin, EReadings::kKeep);
    EXPECT_TRUE(kept.ok);
    EXPECT_EQ(parser.GetKeptReadingCount(), 1u);
    folder.Write("large.xml", "<SKIN/>");
    EXPECT_EQ(Pass(skin, EReadings::kReplay).events, kept.events);
}
