// Every limit of a parse at its boundary: spending exactly the limit is
// admitted without a message; one more is refused with the limit's error.
#include "Source/Common/Morvik/SkinEngine/Core/CParseBudget.h"
#include "Source/Common/Morvik/SkinEngine/Core/IParserElementHandler.h"
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/foundation/core/CMemMessageLog.h"
#include "testsupport/core/CTempFolder.h"

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

using namespace Morvik;
using namespace Morvik::SkinEngine;

namespace {

// Spends amount units of one budget; the answer of the last admission.
using Spend = std::function<bool(CParseBudget&, long long amount)>;

struct SBudget
{
    const char* what;
    long long limit;
    Spend spend;
    // The error logged once the limit is passed.
    std::string error;
};

// Spends one unit per call of admit.
Spend Each(bool (CParseBudget::*admit)())
{
    return [admit](CParseBudget& budget, long long count) {
        bool admitted = true;
        for (long long i = 0; i < count; ++i)
            admitted = (budget.*admit)();
        return admitted;
    };
}

bool AdmitElements(CParseBudget& budget, long long count)
{
    const Containers::CNamedAttributes none;
    bool admitted = true;
    for (long long i = 0; i < count; ++i)
        admitted = budget.AdmitElement("A", none, 0);
    return admitted;
}

// Attribute text in elements carrying values of the longest length admitted.
bool AdmitText(CParseBudget& budget, long long characters)
{
    const long long longest = IParserElementHandler::kMaxAttributeLength;
    Containers::CNamedAttributes attributes;
    attributes.SetAttribute("v", std::string(static_cast<size_t>(longest), 'x').c_str());
    bool admitted = true;
    for (; characters >= longest; characters -= longest)
        admitted = budget.AdmitElement("A", attributes, 0);
    if (characters > 0) {
        attributes.SetAttribute("v", std::string(static_cast<size_t>(characters), 'x').c_str());
        admitted = budget.AdmitElement("A", attributes, 0);
    }
    return admitted;
}

// Formulas costing amount together, each as long as an attribute value may be.
bool AdmitFormulas(CParseBudget& budget, long long amount)
{
    const long long longest = IParserElementHandler::kMaxAttributeLength;
    bool admitted = true;
    while (admitted && amount > 0) {
        // The last two share what is left, so that neither costs less than a formula does.
        long long length = std::min(amount - CParseBudget::kFormulaOverhead, longest);
        if (amount - (length + CParseBudget::kFormulaOverhead) < CParseBudget::kFormulaOverhead + 1)
            length = amount <= longest ? amount - CParseBudget::kFormulaOverhead : length / 2;
        admitted = budget.AdmitFormula(std::string(static_cast<size_t>(length), '1').c_str());
        amount -= length + CParseBudget::kFormulaOverhead;
    }
    return admitted;
}

const SBudget kBudgets[] = {
    {"elements", CParseBudget::kMaxElements, AdmitElements,
        "The skin produces more than " + std::to_string(CParseBudget::kMaxElements)
            + " elements (templates, repeats and includes counted): the rest of it is left out."},
    {"recorded elements", CParseBudget::kMaxRecordedElements, Each(&CParseBudget::AdmitRecording),
        "The skin records more than " + std::to_string(CParseBudget::kMaxRecordedElements)
            + " elements in templates and repeats: the rest of it is left out."},
    {"iterations", CParseBudget::kMaxIterations, Each(&CParseBudget::AdmitIteration),
        "The skin runs more than " + std::to_string(CParseBudget::kMaxIterations)
            + " iterations (elements, repeats, templates, definitions and formulas counted): the rest of it is left "
              "out."},
    {"formula cost", CParseBudget::kMaxFormulaCost, AdmitFormulas,
        "The skin compiles more than " + std::to_string(CParseBudget::kMaxFormulaCost)
            + " characters of formulas (each formula counting " + std::to_string(CParseBudget::kFormulaOverhead)
            + " more; repeats, variables and the model's formulas counted): the rest of it is left out."},
    {"attribute text", CParseBudget::kMaxAttributeText, AdmitText,
        "The skin produces more than " + std::to_string(CParseBudget::kMaxAttributeText)
            + " characters of attribute values (templates, repeats and includes counted): the rest of it is left out."},
    {"attribute length", IParserElementHandler::kMaxAttributeLength,
        [](CParseBudget& budget, long long length) {
            Containers::CNamedAttributes attributes;
            attributes.SetAttribute("v", std::string(static_cast<size_t>(length), 'x').c_str());
            return budget.AdmitElement("A", attributes, 0);
        },
        "A: the value of 'v' is longer than " + std::to_string(IParserElementHandler::kMaxAttributeLength)
            + " characters; the element is left out."},
    {"element attributes", CParseBudget::kMaxElementAttributes,
        [](CParseBudget& budget, long long count) {
            Containers::CNamedAttributes attributes;
            for (long long i = 0; i < count; ++i)
                attributes.SetAttribute(("a" + std::to_string(i)).c_str(), "");
            return budget.AdmitElement("A", attributes, 0);
        },
        "A: more than " + std::to_string(CParseBudget::kMaxElementAttributes)
            + " attributes; the element is left out."},
    {"element depth", CParseBudget::kMaxElementDepth,
        [](CParseBudget& budget, long long depth) {
            // The element of that depth opens inside depth - 1 others.
            return budget.AdmitElement("A", Containers::CNamedAttributes(), static_cast<int>(depth - 1));
        },
        "A: elements nested more than " + std::to_string(CParseBudget::kMaxElementDepth)
            + " levels deep are left out."},
    {"entity length", CParseBudget::kMaxEntityLength,
        [](CParseBudget& budget, long long length) {
            budget.AddEntity(u"e", std::u16string(static_cast<size_t>(length), u'x'));
            return budget.AdmitEntities("skin.xml", "<SKIN/>");
        },
        "Entity 'e' expands to more than " + std::to_string(CParseBudget::kMaxEntityLength) + " characters (skin.xml)"},
};

class ParseBudgetBoundary : public ::testing::TestWithParam<SBudget>
{
protected:
    // Entity names are transcoded by the XML library.
    static void SetUpTestSuite() { xercesc::XMLPlatformUtils::Initialize(); }
    static void TearDownTestSuite() { xercesc::XMLPlatformUtils::Terminate(); }

    CoreUtilities::CMemMessageLog log;
};

TEST_P(ParseBudgetBoundary, TheLimitPassesAndOneMoreFailsWithItsError)
{
    const SBudget& budget = GetParam();
    CParseBudget atLimit(&log);
    EXPECT_TRUE(budget.spend(atLimit, budget.limit)) << budget.what;
    EXPECT_EQ(log.CountAllMessages(), 0) << budget.what;

    CParseBudget past(&log);
    EXPECT_FALSE(budget.spend(past, budget.limit + 1)) << budget.what;
    ASSERT_EQ(log.CountMessages(Core::IMessageLog::kError), 1) << budget.what;
    EXPECT_EQ(std::string(log.GetMessage(0).text.GetString()).rfind(budget.error, 0), 0u)
        << budget.what << ": " << log.GetMessage(0).text.GetString();
}

INSTANTIATE_TEST_SUITE_P(
    SkinParser, ParseBudgetBoundary, ::testing::ValuesIn(kBudgets), [](const ::testing::TestParamInfo<SBudget>& info) {
        std::string name = info.param.what;
        for (char& c : name)
            c = c == ' ' ? '_' : c;
        return name;
    });

// Limits lowered to what a budget shared with other parses has left: the limit passes and one more
// ends the parse, whose own log stays without an error (the shared budget tells, with its own limit).
TEST(ParseBudget, ALoweredLimitEndsTheParseAndLeavesTheErrorToTheSharedBudget)
{
    const struct
    {
        const char* what;
        void (CParseBudget::*lower)(long long);
        Spend spend;
    } kLowered[] = {
        {"iterations", &CParseBudget::LimitIterations, Each(&CParseBudget::AdmitIteration)},
        {"elements", &CParseBudget::LimitElements, AdmitElements},
    };
    for (const auto& lowered : kLowered) {
        CoreUtilities::CMemMessageLog log;
        CParseBudget atLimit(&log);
        (atLimit.*lowered.lower)(10);
        EXPECT_TRUE(lowered.spend(atLimit, 10)) << lowered.what;
        CParseBudget past(&log);
        (past.*lowered.lower)(10);
        EXPECT_FALSE(lowered.spend(past, 11)) << lowered.what;
        EXPECT_TRUE(past.IsExhausted()) << lowered.what;
        EXPECT_EQ(log.CountAllMessages(), 0) << lowered.what;
    }
}

// A formula costs its characters and the overhead of one; a lowered formula cost is left to the shared
// budget to tell, as the other lowered limits are.
TEST(ParseBudget, FormulasAreChargedByLength)
{
    EXPECT_EQ(CParseBudget::kFormulaOverhead, CParseBudget::FormulaCost(""));
    EXPECT_EQ(CParseBudget::kFormulaOverhead + 5, CParseBudget::FormulaCost("x*2+1"));
    CoreUtilities::CMemMessageLog log;
    CParseBudget budget(&log);
    budget.LimitFormulaCost(2 * (CParseBudget::kFormulaOverhead + 3));
    EXPECT_TRUE(budget.AdmitFormula("1+2"));
    EXPECT_TRUE(budget.AdmitFormula("3*4"));
    EXPECT_EQ(2 * (CParseBudget::kFormulaOverhead + 3), budget.GetFormulaCost());
    EXPECT_EQ(2, budget.GetIterations());
    EXPECT_FALSE(budget.AdmitFormula("5"));
    EXPECT_TRUE(budget.IsExhausted());
    EXPECT_EQ(log.CountAllMessages(), 0);
}

// A compile charges the load its characters and its set-up; a formula built again from the tree the load kept is a
// step of the macro layer, charged what that build costs, and counts nothing of the formulas' own bound.
TEST(ParseBudget, AKeptFormulaIsChargedItsBuildNotACompile)
{
    CoreUtilities::CMemMessageLog log;
    CLoadBudget load(&log, CLoadBudget::EKind::kSkinFile);
    CParseBudget budget(&log);
    budget.SetLoadBudget(&load);
    const long long characters = 5 + Limits::kFormulaSetUpCharacters;
    EXPECT_TRUE(budget.AdmitFormula("x*2+1"));
    EXPECT_EQ(characters * Limits::kFormulaCharacterNanoseconds, load.GetCost());
    EXPECT_TRUE(budget.AdmitKeptFormula("x*2+1"));
    const long long both
        = characters * (Limits::kFormulaCharacterNanoseconds + Limits::kKeptFormulaCharacterNanoseconds);
    EXPECT_EQ(both, load.GetCost());
    EXPECT_EQ(both, budget.GetFormulaNanoseconds());
    EXPECT_EQ(CParseBudget::FormulaCost("x*2+1"), budget.GetFormulaCost());
    EXPECT_EQ(2, budget.GetIterations());
    EXPECT_EQ(log.CountAllMessages(), 0);
}

// A budget that ran out admits nothing more until the next parse starts.
TEST(ParseBudget, AnExhaustedBudgetRefusesEverythingUntilReset)
{
    CoreUtilities::CMemMessageLog log;
    CParseBudget budget(&log);
    budget.LimitIterations(1);
    EXPECT_TRUE(budget.AdmitIteration());
    EXPECT_FALSE(budget.AdmitIteration());
    EXPECT_TRUE(budget.IsExhausted());
    EXPECT_FALSE(budget.AdmitElement("A", Containers::CNamedAttributes(), 0));
    // A lowered limit is what a shared budget has left: that one tells.
    EXPECT_EQ(log.CountMessages(Core::IMessageLog::kError), 0);

    budget.Reset();
    EXPECT_FALSE(budget.IsExhausted());
    EXPECT_TRUE(budget.AdmitElement("A", Containers::CNamedAttributes(), 0));
    // The lowered limit stays for the parse that shares a larger budget.
    EXPECT_TRUE(budget.AdmitIteration());
    EXPECT_FALSE(budget.AdmitIteration());
}

} // namespace

namespace {

// The entity check counts the uses of the entities in the bytes the parse has read, and opens nothing by the
// file's name: a name that has become a pipe meanwhile (which an opening would wait on forever) is only named.
TEST(ParseBudget, EntityUsesAreCountedInTheBytesReadWithoutOpeningTheFilesName)
{
    const CTempFolder folder("parsebudget");
    const std::string pipe = folder.Path("skin.xml");
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    // A writer waits for whoever opens the pipe to read; whether that came before the test's own opening tells
    // whether the check opened it.
    std::atomic<bool> released{false};
    std::atomic<bool> openedByTheCheck{false};
    std::thread writer([&] {
        const int descriptor = open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
        openedByTheCheck = !released;
        close(descriptor);
    });
    CoreUtilities::CMemMessageLog log;
    CParseBudget budget(&log);
    budget.AddEntity(u"e", std::u16string(static_cast<size_t>(CParseBudget::kMaxEntityLength), u'x'));
    std::string uses;
    while (uses.size() / 3 * CParseBudget::kMaxEntityLength <= IParserElementHandler::kMaxAttributeLength)
        uses += "&e;";
    const bool admitted = budget.AdmitEntities(pipe.c_str(), "<SKIN><A v='" + uses + "'/></SKIN>");
    released = true;
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer.join();
    close(reader);
    EXPECT_FALSE(admitted);
    ASSERT_EQ(1, log.GetMessageCount());
    EXPECT_EQ(0u, std::string(log.GetMessage(0).text.GetString()).rfind("A: the value of 'v' is longer than", 0));
    EXPECT_FALSE(openedByTheCheck);
}

// Makes parse charge load: as the load's own parse, or as the parse of a collection item's content in it.
void DrawOn(CParseBudget& parse, CLoadBudget& load, bool item)
{
    if (item)
        parse.SetItemLoadBudget(&load);
    else
        parse.SetLoadBudget(&load);
}

// What a load builds is charged at each piece's cost beside its files: the pieces that fill the load to the
// nanosecond are admitted without a message; one more is refused naming the file it was built from (the load's
// first file when it has none of its own, as a collection item's content), ends the parse, and nothing is built
// after it, unlogged. An item's content charges its widgets and texts as the skin's, its elements not again.
TEST(ParseBudget, WhatALoadBuildsFillsItToTheNanosecondAndOneMoreIsRefusedNamingItsFile)
{
    const struct
    {
        CLoadBudget::EBuild what;
        long long each;
        const char* file;
        std::string named;
        const char* one;
        // Built by a collection item's content, from no file of its own.
        bool item = false;
    } cases[] = {
        {CLoadBudget::EBuild::kElement, Limits::kSkinElementNanoseconds, "include.xml", "include.xml", "1 element"},
        {CLoadBudget::EBuild::kWidget, Limits::kSkinWidgetNanoseconds, "include.xml", "include.xml", "1 widget"},
        {CLoadBudget::EBuild::kTextByte, Limits::kSkinTextByteNanoseconds, "include.xml", "include.xml",
            "1 byte of text laid out"},
        {CLoadBudget::EBuild::kTextValueByte, Limits::kSkinTextValueByteNanoseconds, "include.xml", "include.xml",
            "1 byte of a text's value"},
        {CLoadBudget::EBuild::kCollectionItem, Limits::kCollectionItemNanoseconds, nullptr, "skin.xml",
            "1 collection item"},
        {CLoadBudget::EBuild::kCollectionElement, Limits::kCollectionElementNanoseconds, nullptr, "skin.xml",
            "1 element of a collection's item"},
        {CLoadBudget::EBuild::kWidget, Limits::kSkinWidgetNanoseconds, "", "skin.xml", "1 widget", true},
        {CLoadBudget::EBuild::kTextByte, Limits::kSkinTextByteNanoseconds, "", "skin.xml", "1 byte of text laid out",
            true},
        {CLoadBudget::EBuild::kTextValueByte, Limits::kSkinTextValueByteNanoseconds, "", "skin.xml",
            "1 byte of a text's value", true},
        {CLoadBudget::EBuild::kStateValue, Limits::kStateValueNanoseconds, nullptr, "skin.xml", "1 state value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.one);
        CoreUtilities::CMemMessageLog log;
        CLoadBudget load(&log, CLoadBudget::EKind::kSkinFile);
        CParseBudget parse(&log);
        DrawOn(parse, load, c.item);
        ASSERT_TRUE(c.item ? load.AdmitFile("skin.xml", 0) : parse.AdmitLoadFile("skin.xml", 0));
        // Pieces of another kind first, so that those of this one fill what is left to the nanosecond.
        const CLoadBudget::EBuild other
            = c.what == CLoadBudget::EBuild::kTextByte ? CLoadBudget::EBuild::kElement : CLoadBudget::EBuild::kTextByte;
        long long before = 0;
        while ((Limits::kLoadNanoseconds - CLoadBudget::BuildCost(other, before)) % c.each != 0)
            ASSERT_LT(++before, c.each);
        ASSERT_TRUE(c.item ? load.AdmitBuild(other, c.file, before) : parse.AdmitLoadBuild(other, c.file, before));
        const long long fit = (Limits::kLoadNanoseconds - CLoadBudget::BuildCost(other, before)) / c.each;
        EXPECT_TRUE(parse.AdmitLoadBuild(c.what, c.file, fit));
        EXPECT_EQ(load.GetCost(), Limits::kLoadNanoseconds);
        // An item's elements are charged as its collection's.
        if (c.item) {
            EXPECT_TRUE(parse.AdmitLoadBuild(CLoadBudget::EBuild::kElement, c.file, 1000));
        }
        EXPECT_EQ(log.CountAllMessages(), 0);
        EXPECT_FALSE(parse.IsExhausted());
        EXPECT_FALSE(parse.AdmitLoadBuild(c.what, c.file, 1));
        EXPECT_TRUE(parse.IsExhausted());
        EXPECT_FALSE(parse.AdmitIteration());
        EXPECT_EQ(load.GetCost(), Limits::kLoadNanoseconds);
        ASSERT_EQ(log.CountAllMessages(), 1);
        EXPECT_EQ(std::string(log.GetMessage(0).text.GetString()),
            c.named + ": building " + c.one + " more, at " + std::to_string(c.each)
                + " ns each, would take the load past " + std::to_string(Limits::kLoadNanoseconds)
                + " ns of one core's work (what it read and built before took "
                + std::to_string(Limits::kLoadNanoseconds) + "); nothing more is built, and the load fails.");
        // Once refused, the smallest piece is refused too, told once.
        EXPECT_FALSE(load.AdmitBuild(CLoadBudget::EBuild::kTextByte, c.file, 1));
        EXPECT_EQ(log.CountAllMessages(), 1);
        // The next load starts anew.
        load.Reset();
        EXPECT_TRUE(load.AdmitBuild(c.what, c.file, Limits::kLoadNanoseconds / c.each));
    }
}

// A real PNG of 3 x 2 pixels.
const std::string kPng(
    "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x03\x00\x00\x00\x02\x08\x02\x00\x00\x00\x12\x16"
    "\xf1\x4d\x00\x00\x00\x10IDAT\x78\x9c\x63\x50\x70\x48\x80\x20\x06\x38\x0b\x00\x2b\x94\x04\x81\x78"
    "\x89\xf3\x8b\x00\x00\x00\x00IEND\xae\x42\x60\x82",
    73);
constexpr long long kPngPixels = 3 * 2;
constexpr long long kSkinFileByte = Limits::kSkinFileByteNanoseconds;

// A picture is charged to the load once a parse by its file, whatever name reaches it (a hard link, a symbolic one,
// another spelling of its path), and to a collection item's load when its content's parse has no load of its own.
// One the load refused stays refused and uncharged, told once, under any name; a new parse charges its pictures
// again.
TEST(ParseBudget, APictureIsChargedOnceAParseByItsFileAndARefusedOneStaysRefused)
{
    const CTempFolder folder("skincore");
    const std::string picture = folder.Write("real.png", kPng);
    ASSERT_EQ(0, ::link(picture.c_str(), folder.Path("hard.png").c_str()));
    ASSERT_EQ(0, ::symlink(picture.c_str(), folder.Path("soft.png").c_str()));
    const std::string names[] = {picture, folder.Path("hard.png"), folder.Path("soft.png"), folder.Path("./real.png")};
    const long long charge
        = CLoadBudget::CostOf(CLoadBudget::EKind::kPicture, static_cast<long long>(kPng.size()), kPngPixels);
    const struct
    {
        const char* name;
        // The content of a collection's item: its load is the item's.
        bool item;
        // The load full but for less than the picture costs.
        bool full;
    } cases[] = {
        {"a skin's picture", false, false},
        {"a collection item's picture", true, false},
        {"a picture past the load", false, true},
        {"a collection item's picture past the load", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreUtilities::CMemMessageLog log;
        CLoadBudget load(&log, CLoadBudget::EKind::kSkinFile);
        CParseBudget parse(&log);
        DrawOn(parse, load, c.item);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "first parse" : "next parse");
            const long long before = c.full
                ? CLoadBudget::CostOf(CLoadBudget::EKind::kSkinFile, Limits::kLoadNanoseconds / kSkinFileByte, 0)
                : 0;
            ASSERT_TRUE(load.AdmitFile("skin.xml", before / kSkinFileByte));
            ASSERT_EQ(c.full, Limits::kLoadNanoseconds - load.GetCost() < charge);
            for (const std::string& name : names) {
                SCOPED_TRACE(name);
                EXPECT_EQ(!c.full, parse.AdmitPicture(name.c_str(), kPngPixels));
                EXPECT_EQ(before + (c.full ? 0 : charge), load.GetCost());
                EXPECT_EQ(c.full ? 1 : 0, log.CountAllMessages());
            }
            log.Clear();
            parse.Reset();
            load.Reset();
        }
    }
}

} // namespace
