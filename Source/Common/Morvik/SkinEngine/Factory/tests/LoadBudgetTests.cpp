#include "testsupport/skinfactory/SkinFactoryTestSupport.h"

#include "Source/Common/Morvik/SkinEngine/Core/CLoadBudget.h"
#include "Source/Common/Morvik/SkinEngine/Core/CParseBudget.h"
#include "framework/foundation/core/CLimitNotice.h"
#include "framework/foundation/core/Limits.h"
#include "testsupport/core/OrdinarySkin.h"

#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace Morvik {
namespace SkinEngine {
namespace {

using Testing::kError;
using Testing::SSkin;

// Writes a file of the skin folder of exactly bytes bytes: open, blanks, close; answers its path.
std::string WriteLoadBudgetFile(
    const std::string& name, long long bytes, const std::string& open, const std::string& close)
{
    const long long blanks = bytes - static_cast<long long>(open.size() + close.size());
    EXPECT_GE(blanks, 0) << name;
    return Testing::WriteSkinFile(name, open + std::string(static_cast<size_t>(std::max(blanks, 0LL)), ' ') + close);
}

constexpr long long kSkinByte = Limits::kSkinFileByteNanoseconds;

// What a skin file of bytes bytes whose tags hold attributes attributes costs its load.
long long Read(long long bytes, long long attributes)
{
    return bytes * kSkinByte + CLoadBudget::AttributesCost(CLoadBudget::EKind::kSkinFile, attributes);
}

// What a load is charged for elements dispatched (each element of the skin reaches two passes) and widgets made.
long long Built(long long dispatches, long long widgets)
{
    return CLoadBudget::BuildCost(CLoadBudget::EBuild::kElement, dispatches)
        + CLoadBudget::BuildCost(CLoadBudget::EBuild::kWidget, widgets);
}

// A picture file the load reads: its bytes, and the side of the square its header tells (none when 0).
struct SPicture
{
    std::string name;
    long long bytes;
    uint32_t side;
};

// The refusal of a skin file of bytes, after files that cost before.
std::string SkinFileRefusal(const std::string& path, long long bytes, long long before)
{
    return path + ": a skin file of " + std::to_string(bytes) + " bytes, at " + std::to_string(kSkinByte)
        + " ns a byte, would take the load past " + std::to_string(Limits::kLoadNanoseconds)
        + " ns of one core's work (what it read and built before took " + std::to_string(before) + "); it is not read.";
}

// The refusal of a picture of bytes and pixels, after files that cost before.
std::string PictureRefusal(const std::string& path, long long bytes, long long pixels, long long before)
{
    return path + ": a picture of " + std::to_string(bytes) + " bytes and " + std::to_string(pixels) + " pixels, at "
        + std::to_string(Limits::kPictureByteNanoseconds) + " ns a byte and "
        + std::to_string(Limits::kPicturePixelNanoseconds) + " a pixel, would take the load past "
        + std::to_string(Limits::kLoadNanoseconds) + " ns of one core's work (what it read and built before took "
        + std::to_string(before) + "); it is not read.";
}

// The refusal of what a load would build from path, after what cost before.
std::string BuildRefusal(const std::string& path, const std::string& what, long long each, long long before)
{
    return path + ": building " + what + " more, at " + std::to_string(each) + " ns each, would take the load past "
        + std::to_string(Limits::kLoadNanoseconds) + " ns of one core's work (what it read and built before took "
        + std::to_string(before) + "); nothing more is built, and the load fails.";
}

// A skin's load charges each byte of its skin files, includes and pictures, and each pixel of its pictures, at its
// kind's cost: each kind alone at its bounds loads; together past the load's bound the file that would pass it is
// refused, said naming it (a picture left out alone, a warning), and the load's bound holds to the byte.
TEST(SkinLoadBudget, EachKindFitsAloneAndTheFileThatWouldPassTheLoadIsRefused)
{
    const std::string folder = Testing::SkinFolder() + "/";
    const long long fileBound = Limits::kSkinFileBytes;
    const long long side = Limits::kPictureSide / 4;
    ASSERT_EQ(side * side, Limits::kPicturePixels);
    // A skin file just under its bound with a large picture in a few bytes (a picture of the most pixels and the file
    // at its bound would pass the load together), then the picture at the edge: what the load has left is a
    // picture's worth within the bound of a load's pictures. The edge picture is
    // charged after the skin file's two attributes, the first pass's dispatches of SKIN and both IMAGEs, the second's of SKIN and both IMAGEs, the
    // root's widget and the first IMAGE's, before the second IMAGE's widget.
    const long long edgeSkin = fileBound - 512 * 1024;
    const long long largeSide = side * 3 / 4;
    const long long fill = CLoadBudget::CostOf(CLoadBudget::EKind::kPicture, 1024, largeSide * largeSide);
    const long long pictureLeft
        = (Limits::kLoadNanoseconds - Read(edgeSkin, 2) - fill - Built(6, 2)) / Limits::kPictureByteNanoseconds;
    const long long edgePicture
        = (Limits::kLoadNanoseconds - Read(edgeSkin, 2) - fill - Built(6, 3)) / Limits::kPictureByteNanoseconds;
    ASSERT_LE(1024 + pictureLeft, Limits::kSkinPictureBytes);
    // A picture as large as the load has left fills it to within a picture byte's cost.
    const long long exactSkin = edgeSkin;
    const long long exactPicture = edgePicture;
    const long long unfilled = Limits::kLoadNanoseconds
        - (Read(exactSkin, 2) + fill + Built(6, 3) + exactPicture * Limits::kPictureByteNanoseconds);
    ASSERT_LE(0, unfilled);
    ASSERT_LT(unfilled, Limits::kPictureByteNanoseconds);
    const SPicture filling = {"fill.png", 1024, uint32_t(largeSide)};
    const long long include = 14LL * 1024 * 1024;
    const struct
    {
        const char* name;
        // The skin file's content (its size padded to skinBytes), and the files it names.
        std::string skin;
        long long skinBytes;
        std::vector<std::pair<std::string, long long>> includes;
        std::vector<SPicture> pictures;
        std::vector<std::string> errors;
        // A picture's refusal, a warning: the skin loads without the picture.
        std::string refusal;
    } cases[] = {
        {"a skin file at its bound", "", fileBound, {}, {}, {}, ""},
        {"an include at its bound", "<INCLUDE file='bound.xml'/>", 1024, {{"bound.xml", fileBound}}, {}, {}, ""},
        {"a picture at its bounds", "<IMAGE image='bound.png'/>", 1024, {},
            {{"bound.png", Limits::kPictureFileBytes, uint32_t(side)}}, {}, ""},
        {"two includes past the load", "<INCLUDE file='one.xml'/><INCLUDE file='two.xml'/>", 1024,
            {{"one.xml", include}, {"two.xml", include}}, {},
            {SkinFileRefusal(folder + "two.xml", include, Read(1024 + include, 2) + Built(4, 0)),
                "Fatal error: skin parsing failed"},
            ""},
        {"a skin file at its bound and two large pictures", "<IMAGE image='large.png'/><IMAGE image='large2.png'/>",
            fileBound, {}, {{"large.png", 1024, uint32_t(largeSide)}, {"large2.png", 1024, uint32_t(largeSide)}}, {},
            PictureRefusal(
                folder + "large2.png", 1024, largeSide * largeSide, Read(fileBound, 2) + fill + Built(6, 2))},
        {"a picture just within the load", "<IMAGE image='fill.png'/><IMAGE image='edge.png'/>", edgeSkin, {},
            {filling, {"edge.png", edgePicture, 0}}, {}, ""},
        {"a picture filling the load exactly", "<IMAGE image='fill.png'/><IMAGE image='exact.png'/>", exactSkin, {},
            {filling, {"exact.png", exactPicture, 0}}, {}, ""},
        {"a picture a byte past what the load has left", "<IMAGE image='fill.png'/><IMAGE image='over.png'/>", edgeSkin,
            {}, {filling, {"over.png", pictureLeft + 1, 0}}, {},
            PictureRefusal(folder + "over.png", pictureLeft + 1, 0, Read(edgeSkin, 2) + fill + Built(6, 2))},
        {"a picture whose widget would pass the load", "<IMAGE image='fill.png'/><IMAGE image='past.png'/>", edgeSkin,
            {}, {filling, {"past.png", edgePicture + 1, 0}},
            {BuildRefusal(folder + "budget.xml", "1 widget", Limits::kSkinWidgetNanoseconds,
                 Read(edgeSkin, 2) + fill + Built(6, 2) + (edgePicture + 1) * Limits::kPictureByteNanoseconds),
                "Fatal error: skin parsing failed"},
            ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& file : c.includes)
            WriteLoadBudgetFile(file.first, file.second, "<ROW>", "</ROW>");
        // The rows' pictures of one name are each a load's first reading of it.
        GUI::CResourcesManager::GetInstance()->m_graphicResources.Refresh(true);
        for (const auto& picture : c.pictures)
            Testing::WriteLoadBudgetPicture(picture.name, picture.bytes, picture.side);
        const std::string path = WriteLoadBudgetFile("budget.xml", c.skinBytes, "<SKIN>" + c.skin, "</SKIN>");
        SSkin skin;
        skin.factory->Parse(path.c_str());
        skin.factory->ResetState();
        EXPECT_EQ(skin.Messages(kError), c.errors);
        if (!c.refusal.empty()) {
            EXPECT_TRUE(skin.HasMessage(Testing::kWarning, c.refusal)) << c.refusal;
        }
        if (c.errors.empty()) {
            EXPECT_LE(skin.factory->GetLoadBudget().GetCost(), Limits::kLoadNanoseconds);
        }
    }
}

// A picture past the bound of a load's decoded pictures or past its load is left out alone: said once in the
// skin's report as a warning, however often the skin names it, the skin loading with its other pictures.
TEST(SkinLoadBudget, APicturePastABoundIsLeftOutAloneAndToldOnce)
{
    const std::string folder = Testing::SkinFolder() + "/";
    const long long edgeSkin = Limits::kSkinFileBytes / 2;
    // Past the load, the skin first names a picture of the most pixels in a few bytes; the picture past the load is
    // charged after the skin file's four attributes, the first pass's dispatches of SKIN and its four IMAGEs, the second's of SKIN and the first two
    // IMAGEs, and the widgets of the root and the first IMAGE.
    const long long side = Limits::kPictureSide / 4;
    const long long fill = CLoadBudget::CostOf(CLoadBudget::EKind::kPicture, 1024, side * side);
    const long long loadLeft = Limits::kLoadNanoseconds - Read(edgeSkin, 4) - fill - Built(8, 2);
    const long long pastLoad = loadLeft / Limits::kPictureByteNanoseconds + 1;
    ASSERT_LE(1024 + pastLoad, Limits::kSkinPictureBytes);
    const struct
    {
        const char* name;
        long long skinBytes;
        // The picture the skin names first (none when 0 bytes) and the one past the bound.
        SPicture filling;
        long long overBytes;
        std::string refusal;
    } cases[] = {
        {"past the decoded pictures", 1024, {"fill.png", Limits::kSkinPictureBytes - 1000, 0}, 2000,
            folder + "over.png: the skin's pictures would pass " + std::to_string(Limits::kSkinPictureBytes)
                + " bytes decoded together; the picture does not load."},
        {"past the load", edgeSkin, {"fill.png", 1024, uint32_t(side)}, pastLoad,
            PictureRefusal(folder + "over.png", pastLoad, 0, Read(edgeSkin, 4) + fill + Built(8, 2))},
    };
    Testing::WritePicture("small.png", 8, 8);
    Graphics::CGraphicResourcesManager& cache = GUI::CResourcesManager::GetInstance()->m_graphicResources;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cache.Refresh(true);
        std::string body;
        Testing::WriteLoadBudgetPicture(c.filling.name, c.filling.bytes, c.filling.side);
        body += "<IMAGE image='" + c.filling.name + "'/>";
        Testing::WriteLoadBudgetPicture("over.png", c.overBytes, 0);
        body += "<IMAGE image='over.png'/><IMAGE image='small.png'/><IMAGE image='./over.png'/>";
        const std::string path = WriteLoadBudgetFile("budget.xml", c.skinBytes, "<SKIN>" + body, "</SKIN>");
        SSkin skin;
        EXPECT_TRUE(skin.factory->Parse(path.c_str()));
        skin.factory->ResetState();
        EXPECT_EQ(skin.Messages(kError), std::vector<std::string>{});
        // Whatever name the skin gives it.
        std::vector<std::string> told;
        for (const std::string& warning : skin.Messages(Testing::kWarning)) {
            if (warning.find("over.png") != std::string::npos)
                told.push_back(warning);
        }
        EXPECT_EQ(told, std::vector<std::string>{c.refusal});
        EXPECT_TRUE(cache.IsImageCached(folder + "small.png"));
        EXPECT_FALSE(cache.IsImageCached(folder + "over.png"));
        EXPECT_LE(skin.factory->GetLoadBudget().GetCost(), Limits::kLoadNanoseconds);
    }
}

// A widget in a system widget of its own (a native edit box, a 3-D view) is charged as the skin's light ones are:
// one more of it repeated costs its element's two dispatches, its two attributes replayed in each, and one widget,
// the skin's bytes the same.
TEST(SkinLoadBudget, AHostedWidgetIsCharged)
{
    const struct
    {
        const char* name;
        const char* widget;
    } cases[] = {
        {"a text edit box", "<TEXT_EDIT_BOX width='90' height='20'/>"},
        {"a parameter's edit box", "<PARAM_TEXT_EDIT_BOX width='90' height='20'/>"},
        {"a 3-D view", "<VIEW_3D width='90' height='20'></VIEW_3D>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cost = [&c](int count) {
            SSkin skin;
            EXPECT_TRUE(skin.Load(
                "<SKIN><ROW><REPEAT count='" + std::to_string(count) + "'>" + c.widget + "</REPEAT></ROW></SKIN>"));
            EXPECT_EQ(skin.Messages(kError), std::vector<std::string>{});
            return skin.factory->GetLoadBudget().GetCost();
        };
        EXPECT_EQ(
            Built(2, 1) + CLoadBudget::BuildCost(CLoadBudget::EBuild::kReplayedAttribute, 4), cost(21) - cost(20));
    }
}

// Ordinary content of about bytes bytes, with the plug-in's parameters it names made in its model.
std::string PlausibleOrdinarySkin(size_t bytes)
{
    std::string skin = OrdinarySkin::Make(bytes);
    std::string model = "<MODEL>";
    for (int i = 0; i < 4; ++i)
        model += "<PARAM id='dsp.input" + std::to_string(i) + "' max='100'/>";
    const size_t root = skin.find('>', skin.find("<SKIN")) + 1;
    return skin.insert(root, model + "</MODEL>");
}

// What a load builds is charged beside its files' bytes, each piece at its cost: after a skin file at its bound, the
// elements of an include, widgets, texts' values and layouts, or collections' items and their elements that would
// take the load past its bound are refused, said naming the file they were built from, and the parse ends there.
// Each skin fits without its kind's charge.
TEST(SkinLoadBudget, WhatALoadBuildsIsChargedAndTheFileThatPassesItIsNamed)
{
    const std::string folder = Testing::SkinFolder() + "/";
    const std::string longText(3000, 't');
    const std::string collection
        = "<COLLECTION id='bank$index$' count='1024'><PARAM id='$item_id$.p' max='1'/></COLLECTION>";
    // Each row builds a few times what an include of blanks beside the skin file leaves the load's builds.
    const long long buildsLeft = 128LL * 1000 * 1000;
    const long long padBytes = (Limits::kLoadNanoseconds - buildsLeft) / kSkinByte - Limits::kSkinFileBytes;
    ASSERT_GT(padBytes, 0);
    // Ordinary content at the file bound, alone.
    const std::string ordinary = PlausibleOrdinarySkin(size_t(Limits::kSkinFileBytes) - 64 * 1024);
    const size_t ordinaryRoot = ordinary.find('>', ordinary.find("<SKIN")) + 1;
    const struct
    {
        const char* name;
        std::string skin;
        std::string include;
        // The file named, and what its refusal tells (any piece where the crossing may fall on another of the
        // same element: a widget's element, a text's value before its layout, an item's element); whether the
        // parse ends there (a collection's items are built once it read the skin: the items past it are left out).
        std::string named;
        const char* what;
        bool parseEnds;
        // Beside the include of blanks.
        bool padded = true;
    } cases[] = {
        {"20,000 elements of an include", "<INCLUDE file='rows.xml'/>",
            "<ROW><REPEAT count='20000'><ROW/></REPEAT></ROW>", "rows.xml", "1 element", true},
        {"8,000 widgets", "<REPEAT count='8000'><TEXT value='x' width='9' height='9'/></REPEAT>", "", "budget.xml", "",
            true},
        {"300 texts of 3,000 characters laid out",
            "<COLUMN><REPEAT count='300'><TEXT value='" + longText + "'/></REPEAT></COLUMN>", "", "budget.xml", "",
            true},
        {"5,000 texts of 4,000 characters, both sides given",
            "<REPEAT count='5000'><TEXT value='" + std::string(4000, 'v') + "' width='9' height='9'/></REPEAT>", "",
            "budget.xml", "", true},
        {"3 collections of 1,024 items", "<MODEL><REPEAT count='3'>" + collection + "</REPEAT></MODEL>", "",
            "budget.xml", "", false},
        {"a collection of 1,024 items of 10 parameters",
            "<MODEL><COLLECTION id='bank' count='1024'><REPEAT count='10'><PARAM id='$item_id$.p$index$' max='1'/>"
            "</REPEAT></COLLECTION></MODEL>",
            "", "budget.xml", "", false},
        {"16 MiB of ordinary content", ordinary.substr(ordinaryRoot, ordinary.rfind("</SKIN>") - ordinaryRoot), "",
            "budget.xml", "", true, false},
    };
    WriteLoadBudgetFile("pad.xml", padBytes, "<ROW>", "</ROW>");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.include.empty())
            Testing::WriteSkinFile("rows.xml", c.include);
        const std::string path = WriteLoadBudgetFile("budget.xml", Limits::kSkinFileBytes,
            "<SKIN>" + std::string(c.padded ? "<INCLUDE file='pad.xml'/>" : "") + c.skin, "</SKIN>");
        SSkin skin;
        skin.factory->Parse(path.c_str());
        skin.factory->ResetState();
        const std::vector<std::string> errors = skin.Messages(kError);
        ASSERT_FALSE(errors.empty());
        const std::string head = folder + c.named + ": building " + (*c.what ? std::string(c.what) + " more" : "");
        EXPECT_EQ(errors[0].rfind(head, 0), 0u) << errors[0];
        EXPECT_NE(
            errors[0].find("would take the load past " + std::to_string(Limits::kLoadNanoseconds)), std::string::npos)
            << errors[0];
        EXPECT_EQ(errors.back() == "Fatal error: skin parsing failed", c.parseEnds) << errors.back();
        EXPECT_LE(skin.factory->GetLoadBudget().GetCost(), Limits::kLoadNanoseconds);
        EXPECT_GT(skin.factory->GetLoadBudget().GetCost(), Limits::kSkinFileBytes * kSkinByte);
    }
}

// Compiling a formula and running the links' first transfers cost a load far more than reading them: each is
// charged at its cost, and what would take the load past its bound is refused, said naming the file, where a
// skin's formulas within their own bound (kSkinFormulaCharacters) took seconds. Skins of many ordinary formulas
// and long chains still load.
TEST(SkinLoadBudget, FormulasAndLinksAreChargedAtTheirCost)
{
    const std::string folder = Testing::SkinFolder() + "/";
    // A sum of 2^14 ones in balanced parentheses, of the most characters (a chain of sums that long is deeper than a
    // formula's tree may be).
    std::string longest = "1";
    while (2 * longest.size() + 3 <= size_t(Limits::kFormulaCharacters))
        longest = "(" + longest + "+" + longest + ")";
    const long long longestCost = CParseBudget::FormulaCost(longest.c_str());
    // What its compile is charged to the load, in characters.
    const long long longestCharged = static_cast<long long>(longest.size()) + Limits::kFormulaSetUpCharacters;
    // A chain of count links, each declared before the one it feeds: each made link's first transfer runs down
    // the links made before it.
    const auto chainFromItsEnd = [](int count) {
        std::string model;
        for (int i = 0; i <= count; ++i)
            model += "<PARAM id='p" + std::to_string(i) + "' max='1e9'/>";
        for (int i = count - 1; i >= 0; --i)
            model
                += "<PARAM_LINK from='p" + std::to_string(i) + "' to='p" + std::to_string(i + 1) + "' formula='x+1'/>";
        return "<SKIN><MODEL>" + model + "</MODEL></SKIN>";
    };
    const auto variables = [&longest](int count) {
        std::string elements;
        for (int i = 0; i < count; ++i)
            elements += "<VARIABLE id='v' formula='" + longest + "' override='true'/>";
        return elements;
    };
    ASSERT_LE(15 * longestCost, Limits::kSkinFormulaCharacters);
    std::string longTerms = "p";
    while (longTerms.size() < 200)
        longTerms += "+p*2";
    const std::string formulaRefusal = folder + "charged.xml: building " + std::to_string(longestCharged)
        + " characters of formulas more, at " + std::to_string(Limits::kFormulaCharacterNanoseconds)
        + " ns each, would take the load past ";
    // The links' first transfers at their own bound.
    const long long wiring = Limits::kModelWiringSteps * Limits::kModelWiringStepNanoseconds;
    ASSERT_LT(wiring, Limits::kLoadNanoseconds);
    // What is told of first transfers dropped at the wiring bound, and at what the load had left for them.
    const std::string pastWiring = "model: a change sets off more than " + std::to_string(Limits::kModelWiringSteps)
        + " steps of work (links and what they notify); the rest of it is dropped";
    const std::string pastLoad = "model: a change sets off more steps of work (links and what they notify) than the "
                                 "load has left for them within its bound of "
        + std::to_string(Limits::kLoadNanoseconds) + " ns of one core's work (";
    const struct
    {
        const char* name;
        std::string skin;
        // The start of the first error, none when the skin loads whole.
        std::string refusal;
        // The least the load is charged.
        long long cost;
        // The start of what is told on stderr.
        std::string told;
    } cases[] = {
        {"15 formulas of the longest text", "<SKIN>" + variables(15) + "</SKIN>", formulaRefusal,
            Limits::kLoadNanoseconds - longestCharged * Limits::kFormulaCharacterNanoseconds, ""},
        // Its transfers past the wiring bound are dropped, said on stderr; the skin loads.
        {"a chain of 4,000 links declared from its end", chainFromItsEnd(4000), "", wiring, pastWiring},
        // The links take what the formulas left, less than their own bound: their transfers past it are dropped,
        // said as the load's bound; the skin loads.
        {"2 formulas of the longest text and a chain of 4,000 links declared from its end",
            chainFromItsEnd(4000).replace(6, 0, variables(2)), "",
            Limits::kLoadNanoseconds - Limits::kModelWiringStepNanoseconds, pastLoad},
        // The links take what the first pass's formulas left; the second pass's formulas are refused.
        {"5 formulas of the longest text and a chain of 4,000 links declared from its end",
            chainFromItsEnd(4000).replace(6, 0, variables(5)), formulaRefusal,
            Limits::kLoadNanoseconds - longestCharged * Limits::kFormulaCharacterNanoseconds, ""},
        {"4,000 variables of ordinary formulas",
            "<SKIN><REPEAT count='4000'><VARIABLE id='v' formula='$index$*2+1' override='true'/></REPEAT></SKIN>", "",
            0, ""},
        {"1,000 formulas of 200 characters",
            "<SKIN><MODEL><PARAM id='p' max='10'/><REPEAT count='1000'><FORMULA_PARAM id='f$index$' formula='"
                + longTerms + "+$index$'/></REPEAT></MODEL></SKIN>",
            "", 1000 * 200 * Limits::kFormulaCharacterNanoseconds, ""},
        {"a chain of 1,000 links declared from its end", chainFromItsEnd(1000), "", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SSkin skin;
        const Core::CLimitNotice::CHeard heard;
        const bool loaded = skin.Load(c.skin, "charged.xml");
        const std::vector<std::string> errors = skin.Messages(kError);
        EXPECT_LE(skin.factory->GetLoadBudget().GetCost(), Limits::kLoadNanoseconds);
        EXPECT_GE(skin.factory->GetLoadBudget().GetCost(), c.cost);
        if (c.told.empty())
            EXPECT_EQ("", heard.GetText());
        else
            EXPECT_EQ(c.told, heard.GetText().substr(0, c.told.size()));
        if (c.refusal.empty()) {
            EXPECT_TRUE(loaded);
            EXPECT_EQ(errors, std::vector<std::string>{});
            continue;
        }
        EXPECT_FALSE(loaded);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0].rfind(c.refusal, 0), 0u) << errors[0].substr(0, 300);
    }
}

// Each binding of a widget to a model object costs the load its first update beside the widget: a skin whose last
// text's binding would take the load past its bound is refused, said naming the binding and its file; the same skin
// with that text unbound (its file as long) loads at the bound.
TEST(SkinLoadBudget, BindingsAreChargedAndTheOnePastTheLoadIsRefused)
{
    const std::string folder = Testing::SkinFolder() + "/";
    const auto skinFile = [](bool lastBound) {
        return WriteLoadBudgetFile("bindings.xml", Limits::kSkinFileBytes,
            "<SKIN><MODEL><PARAM id='p' max='1'/></MODEL><INCLUDE file='pad.xml'/><COLUMN><REPEAT count='100'>"
            "<PARAM_TEXT param_id='p'/></REPEAT><PARAM_TEXT"
                + std::string(lastBound ? " param_id='p'" : "") + "/></COLUMN>",
            "</SKIN>");
    };
    const auto load = [](const std::string& path, SSkin& skin) {
        const bool loaded = skin.factory->Parse(path.c_str());
        skin.factory->ResetState();
        return loaded;
    };
    // The skin, a file at its bound, unbound beside a small include; then the include grown so that it takes the
    // load to its bound.
    const long long padBytes = 64;
    WriteLoadBudgetFile("pad.xml", padBytes, "<ROW>", "</ROW>");
    long long cost = 0;
    {
        SSkin skin;
        ASSERT_TRUE(load(skinFile(false), skin));
        cost = skin.factory->GetLoadBudget().GetCost();
        SSkin bound;
        ASSERT_TRUE(load(skinFile(true), bound));
        // The binding, and its attribute read.
        EXPECT_EQ(Limits::kSkinBindingNanoseconds + Read(0, 1), bound.factory->GetLoadBudget().GetCost() - cost);
    }
    WriteLoadBudgetFile("pad.xml", padBytes + (Limits::kLoadNanoseconds - cost) / kSkinByte, "<ROW>", "</ROW>");
    SSkin under;
    EXPECT_TRUE(load(skinFile(false), under));
    EXPECT_EQ(under.Messages(kError), std::vector<std::string>{});
    EXPECT_LE(under.factory->GetLoadBudget().GetCost(), Limits::kLoadNanoseconds);
    EXPECT_GT(under.factory->GetLoadBudget().GetCost(), Limits::kLoadNanoseconds - kSkinByte);
    SSkin past;
    EXPECT_FALSE(load(skinFile(true), past));
    const std::vector<std::string> errors = past.Messages(kError);
    ASSERT_FALSE(errors.empty());
    // The binding is charged before its widget, after its attribute was read.
    EXPECT_EQ(errors[0],
        BuildRefusal(folder + "bindings.xml", "1 binding", Limits::kSkinBindingNanoseconds,
            under.factory->GetLoadBudget().GetCost() + Read(0, 1) - Built(0, 1)));
}

// n elements of tag naming name, each with attributes, "$i" in name and attributes standing for its index.
std::string Elements(int n, const std::string& tag, const std::string& name, const std::string& attributes = "")
{
    const auto indexed = [](std::string text, int i) {
        for (size_t at = text.find("$i"); at != std::string::npos; at = text.find("$i"))
            text.replace(at, 2, std::to_string(i));
        return text;
    };
    std::string elements;
    for (int i = 0; i < n; ++i)
        elements += "<" + tag + " image='" + indexed(name, i) + "' " + indexed(attributes, i) + "/>";
    return elements;
}

// A picture of 4 MB (of noise) and as many hard links to it as its name has other spellings ("./" repeated) in
// the element that names it: each a picture the load decodes once.
std::string LinkedPicture(int names)
{
    const std::string picture = Testing::WritePicture("linked.png", 1024, 1024, 0.2, true);
    std::string body;
    for (int i = 0; i < names; ++i) {
        const std::string link = Testing::SkinFolder() + "/link" + std::to_string(i) + ".png";
        std::remove(link.c_str());
        EXPECT_EQ(0, ::link(picture.c_str(), link.c_str()));
        std::string dots;
        for (int j = 0; j <= i; ++j)
            dots += "./";
        body += "<IMAGE image='link" + std::to_string(i) + ".png'/><IMAGE image='" + dots + "linked.png'/>";
    }
    return body;
}

// Skins as authors write them load without a message, their load within its bound: 2,000 formulas, a collection
// of 1,024 items of 20 parameters, 10,000 widgets in nested layouts, a picture of the most pixels stretched, tiled
// and as eight thumbnails, 2,000 texts of 300 characters laid out, 1 MB of ordinary content (each well within), 7 MB
// of it (the most near a whole load: 16 MiB is refused, WhatALoadBuildsIsCharged...), three different knob strips of
// 2048 x 4096, a background of the most pixels stretched to panels, and a picture of 4 MB named by 20 hard links and
// 20 other spellings. A picture's pixels cost 97 instructions each: three knob strips or one picture of the most
// pixels take half a load.
TEST(SkinLoadBudget, PlausibleSkinsLoadWithoutAMessage)
{
    Testing::WritePicture("largest.png", 4096, 4096);
    for (int i = 0; i < 3; ++i)
        Testing::WritePicture("strip" + std::to_string(i) + ".png", 2048, 4096, 0.1 * i);
    Testing::WritePicture("back0.png", 4096, 4096, 0.3);
    const std::string linked = LinkedPicture(20);
    // Eighteen of its names would pass the bound of a load's decoded pictures.
    struct stat status;
    ASSERT_EQ(0, stat((Testing::SkinFolder() + "/linked.png").c_str(), &status));
    ASSERT_GT(18 * status.st_size, Limits::kSkinPictureBytes);
    const long long half = Limits::kLoadNanoseconds / 2;
    const struct
    {
        const char* name;
        std::string skin;
        // The most the load may cost.
        long long cost;
    } cases[] = {
        {"2,000 formulas",
            "<SKIN><MODEL><PARAM id='p' max='10'/><REPEAT count='2000'><FORMULA_PARAM id='f$index$' "
            "formula='p*$index$+1'/></REPEAT></MODEL></SKIN>",
            half},
        {"a collection of 1,024 items of 20 parameters",
            "<SKIN><MODEL><COLLECTION id='bank' count='1024'><REPEAT count='20'><PARAM id='$item_id$.p$index$' "
            "max='1' persistent='true'/></REPEAT></COLLECTION></MODEL></SKIN>",
            half},
        {"10,000 widgets in nested layouts",
            "<SKIN><COLUMN><REPEAT count='100'><ROW><LAYER_STACK><REPEAT count='100'><TEXT value='x'/></REPEAT>"
            "</LAYER_STACK></ROW></REPEAT></COLUMN></SKIN>",
            half},
        {"the largest picture stretched, tiled and as eight thumbnails",
            "<SKIN background_image='largest.png' stretch='true'><IMAGE image='largest.png' stretch='true' "
            "width='800' height='600'/><IMAGE image='largest.png' repeat='true' width='800' height='600'/><ROW>"
            "<REPEAT count='8'><IMAGE image='largest.png' stretch='true' width='64' height='64'/></REPEAT></ROW>"
            "</SKIN>",
            Limits::kLoadNanoseconds},
        {"2,000 texts of 300 characters laid out",
            "<SKIN><COLUMN><REPEAT count='2000'><TEXT value='" + std::string(300, 'x') + "'/></REPEAT></COLUMN></SKIN>",
            half},
        {"1 MB of ordinary content", PlausibleOrdinarySkin(1000 * 1000), half},
        {"7 MB of ordinary content", PlausibleOrdinarySkin(7 * 1000 * 1000), Limits::kLoadNanoseconds},
        {"three different knob strips of 2048 x 4096",
            "<SKIN><MODEL><PARAM id='k' max='1'/></MODEL><ROW>"
                + Elements(3, "IMAGE_PARAM_KNOB", "strip$i.png", "images_count='32' param_id='k'") + "</ROW></SKIN>",
            Limits::kLoadNanoseconds},
        {"a background of the most pixels stretched to panels",
            "<SKIN background_image='back0.png' stretch='true'><ROW>"
                + Elements(2, "IMAGE", "back0.png", "stretch='true' width='400' height='300'") + "</ROW></SKIN>",
            Limits::kLoadNanoseconds},
        {"a picture of 4 MB by 20 hard links and 20 other spellings", "<SKIN>" + linked + "</SKIN>", half},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // What the rows before left only in the process's cache goes, as a skin window's load lets it go.
        GUI::CResourcesManager::GetInstance()->m_graphicResources.Refresh(false);
        SSkin skin;
        EXPECT_TRUE(skin.Load(c.skin, "plausible.xml"));
        EXPECT_EQ(skin.Messages(kError), std::vector<std::string>{});
        EXPECT_EQ(skin.Messages(Testing::kWarning), std::vector<std::string>{});
        EXPECT_LE(skin.factory->GetLoadBudget().GetCost(), c.cost);
    }
}

} // namespace
} // namespace SkinEngine
} // namespace Morvik
