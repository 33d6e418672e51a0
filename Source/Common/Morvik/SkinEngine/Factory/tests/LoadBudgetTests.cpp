#include "testsupport/skinfactory/SkinFactoryTestSupport.h"

#include "Source/Common/Morvik/SkinEngine/Core/CLoadBudget.h"
#include "framework/foundation/core/Limits.h"
#include "testsupport/core/OrdinarySkin.h"

#include <cairo.h>
#include <fstream>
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

// Writes a picture file of the skin folder of bytes bytes: a PNG signature and a header telling side x side pixels
// (none when side is 0), then zeros (the decoder refuses it at its first chunk, after the load was charged for it);
// answers its path.
std::string WriteLoadBudgetPicture(const std::string& name, long long bytes, uint32_t side)
{
    const std::string path = Testing::SkinFolder() + "/" + name;
    std::string head = "\x89PNG\r\n\x1a\n";
    if (side) {
        head += std::string("\0\0\0\x0dIHDR", 8);
        for (int i = 0; i < 2; ++i)
            head += {char(side >> 24), char(side >> 16), char(side >> 8), char(side)};
    }
    std::ofstream(path, std::ios::binary) << head;
    EXPECT_EQ(0, truncate(path.c_str(), static_cast<off_t>(bytes)));
    return path;
}

constexpr long long kSkinByte = Limits::kSkinFileByteNanoseconds;

// What a load is charged for elements dispatched (each element of the skin reaches two passes) and widgets made.
long long Built(long long dispatches, long long widgets)
{
    return CLoadBudget::BuildCost(CLoadBudget::EBuild::kElement, dispatches)
        + CLoadBudget::BuildCost(CLoadBudget::EBuild::kWidget, widgets);
}

// The refusal of a skin file of bytes, after files that cost before.
std::string SkinFileRefusal(const std::string& path, long long bytes, long long before)
{
    return path + ": a skin file of " + std::to_string(bytes) + " bytes, at " + std::to_string(kSkinByte)
        + " ns a byte, would take the load past " + std::to_string(Limits::kLoadNanoseconds)
        + " ns of one core's work (its files before it took " + std::to_string(before) + "); it is not read.";
}

// The refusal of a picture of bytes and pixels, after files that cost before.
std::string PictureRefusal(const std::string& path, long long bytes, long long pixels, long long before)
{
    return path + ": a picture of " + std::to_string(bytes) + " bytes and " + std::to_string(pixels) + " pixels, at "
        + std::to_string(Limits::kPictureByteNanoseconds) + " ns a byte and "
        + std::to_string(Limits::kPicturePixelNanoseconds) + " a pixel, would take the load past "
        + std::to_string(Limits::kLoadNanoseconds) + " ns of one core's work (its files before it took "
        + std::to_string(before) + "); it is not read.";
}

// The refusal of what a load would build from path, after what cost before.
std::string BuildRefusal(const std::string& path, const std::string& what, long long each, long long before)
{
    return path + ": building " + what + " more, at " + std::to_string(each) + " ns each, would take the load past "
        + std::to_string(Limits::kLoadNanoseconds) + " ns of one core's work (what it read and built before took "
        + std::to_string(before) + "); nothing more is built.";
}

// A skin's load charges each byte of its skin files, includes and pictures, and each pixel of its pictures, at its
// kind's cost: each kind alone at its bounds loads; together past the load's bound the file that would pass it is
// refused, said naming it, and the load's bound holds to the byte.
TEST(SkinLoadBudget, EachKindFitsAloneAndTheFileThatWouldPassTheLoadIsRefused)
{
    const std::string folder = Testing::SkinFolder() + "/";
    const long long fileBound = Limits::kSkinFileBytes;
    const long long side = Limits::kPictureSide / 4;
    ASSERT_EQ(side * side, Limits::kPicturePixels);
    // A skin file just under its bound with one picture: what the load has left is a picture's worth within the
    // bound of a load's pictures. The picture is charged after the SKIN and IMAGE elements' two dispatches each and
    // the root's widget, before the IMAGE's widget.
    const long long edgeSkin = fileBound - 512 * 1024;
    const long long pictureLeft
        = (Limits::kLoadNanoseconds - edgeSkin * kSkinByte - Built(4, 1)) / Limits::kPictureByteNanoseconds;
    const long long edgePicture
        = (Limits::kLoadNanoseconds - edgeSkin * kSkinByte - Built(4, 2)) / Limits::kPictureByteNanoseconds;
    ASSERT_LE(pictureLeft, Limits::kSkinPictureBytes);
    const long long include = 10LL * 1024 * 1024;
    const struct
    {
        const char* name;
        // The skin file's content (its size padded to skinBytes), and the files it names (pictures of side x side
        // pixels).
        std::string skin;
        long long skinBytes;
        std::vector<std::pair<std::string, long long>> includes;
        std::vector<std::pair<std::string, long long>> pictures;
        uint32_t side;
        std::vector<std::string> errors;
    } cases[] = {
        {"a skin file at its bound", "", fileBound, {}, {}, 0, {}},
        {"an include at its bound", "<INCLUDE file='bound.xml'/>", 1024, {{"bound.xml", fileBound}}, {}, 0, {}},
        {"a picture at its bounds", "<IMAGE image='bound.png'/>", 1024, {}, {{"bound.png", Limits::kPictureFileBytes}},
            uint32_t(side), {}},
        {"two includes past the load", "<INCLUDE file='one.xml'/><INCLUDE file='two.xml'/>", 1024,
            {{"one.xml", include}, {"two.xml", include}}, {}, 0,
            {SkinFileRefusal(folder + "two.xml", include, (1024 + include) * kSkinByte + Built(4, 0)),
                "Fatal error: skin parsing failed"}},
        {"a skin file at its bound and a picture of the most pixels", "<IMAGE image='large.png'/>", fileBound, {},
            {{"large.png", 1024}}, uint32_t(side),
            {PictureRefusal(folder + "large.png", 1024, side * side, fileBound * kSkinByte + Built(4, 1))}},
        {"a picture just within the load", "<IMAGE image='edge.png'/>", edgeSkin, {}, {{"edge.png", edgePicture}}, 0,
            {}},
        {"a picture a byte past what the load has left", "<IMAGE image='over.png'/>", edgeSkin, {},
            {{"over.png", pictureLeft + 1}}, 0,
            {PictureRefusal(folder + "over.png", pictureLeft + 1, 0, edgeSkin * kSkinByte + Built(4, 1))}},
        {"a picture whose widget would pass the load", "<IMAGE image='past.png'/>", edgeSkin, {},
            {{"past.png", edgePicture + 1}}, 0,
            {BuildRefusal(folder + "budget.xml", "1 widget", Limits::kSkinWidgetNanoseconds,
                 edgeSkin * kSkinByte + Built(4, 1) + (edgePicture + 1) * Limits::kPictureByteNanoseconds),
                "Fatal error: skin parsing failed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& file : c.includes)
            WriteLoadBudgetFile(file.first, file.second, "<ROW>", "</ROW>");
        for (const auto& picture : c.pictures)
            WriteLoadBudgetPicture(picture.first, picture.second, c.side);
        const std::string path = WriteLoadBudgetFile("budget.xml", c.skinBytes, "<SKIN>" + c.skin, "</SKIN>");
        SSkin skin;
        skin.factory->Parse(path.c_str());
        skin.factory->ResetState();
        EXPECT_EQ(skin.Messages(kError), c.errors);
        if (c.errors.empty()) {
            EXPECT_LE(skin.factory->GetLoadBudget().GetCost(), Limits::kLoadNanoseconds);
        }
    }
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
    const struct
    {
        const char* name;
        std::string skin;
        std::string include;
        // The file named, and what its refusal tells (any piece where the crossing may fall on another of the
        // same element: a widget's element, a text's value before its layout); whether the parse ends there (a collection's items are built
        // once it read the skin: the items past it are left out).
        std::string named;
        const char* what;
        bool parseEnds;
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
            "budget.xml", "1 collection item", false},
        {"a collection of 1,024 items of 10 parameters",
            "<MODEL><COLLECTION id='bank' count='1024'><REPEAT count='10'><PARAM id='$item_id$.p$index$' max='1'/>"
            "</REPEAT></COLLECTION></MODEL>",
            "", "budget.xml", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.include.empty())
            Testing::WriteSkinFile("rows.xml", c.include);
        const std::string path
            = WriteLoadBudgetFile("budget.xml", Limits::kSkinFileBytes, "<SKIN>" + c.skin, "</SKIN>");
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

// 1 MB of ordinary content, with the plug-in's parameters it names made in its model.
std::string PlausibleOrdinarySkin()
{
    std::string skin = OrdinarySkin::Make(1000 * 1000);
    std::string model = "<MODEL>";
    for (int i = 0; i < 4; ++i)
        model += "<PARAM id='dsp.input" + std::to_string(i) + "' max='100'/>";
    const size_t root = skin.find('>', skin.find("<SKIN")) + 1;
    return skin.insert(root, model + "</MODEL>");
}

// Skins as authors write them load without a message, their load well within its bound: 2,000 formulas, a
// collection of 1,024 items of 20 parameters, 10,000 widgets in nested layouts, a picture of the most pixels
// stretched, tiled and as eight thumbnails, 2,000 texts of 300 characters laid out, and 1 MB of ordinary content.
TEST(SkinLoadBudget, PlausibleSkinsLoadWithoutAMessage)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4096, 4096);
    cairo_t* context = cairo_create(surface);
    cairo_set_source_rgb(context, 0.2, 0.4, 0.6);
    cairo_paint(context);
    cairo_destroy(context);
    cairo_surface_write_to_png(surface, (Testing::SkinFolder() + "/largest.png").c_str());
    cairo_surface_destroy(surface);
    const struct
    {
        const char* name;
        std::string skin;
    } cases[] = {
        {"2,000 formulas",
            "<SKIN><MODEL><PARAM id='p' max='10'/><REPEAT count='2000'><FORMULA_PARAM id='f$index$' "
            "formula='p*$index$+1'/></REPEAT></MODEL></SKIN>"},
        {"a collection of 1,024 items of 20 parameters",
            "<SKIN><MODEL><COLLECTION id='bank' count='1024'><REPEAT count='20'><PARAM id='$item_id$.p$index$' "
            "max='1' persistent='true'/></REPEAT></COLLECTION></MODEL></SKIN>"},
        {"10,000 widgets in nested layouts",
            "<SKIN><COLUMN><REPEAT count='100'><ROW><LAYER_STACK><REPEAT count='100'><TEXT value='x'/></REPEAT>"
            "</LAYER_STACK></ROW></REPEAT></COLUMN></SKIN>"},
        {"the largest picture stretched, tiled and as eight thumbnails",
            "<SKIN background_image='largest.png' stretch='true'><IMAGE image='largest.png' stretch='true' "
            "width='800' height='600'/><IMAGE image='largest.png' repeat='true' width='800' height='600'/><ROW>"
            "<REPEAT count='8'><IMAGE image='largest.png' stretch='true' width='64' height='64'/></REPEAT></ROW>"
            "</SKIN>"},
        {"2,000 texts of 300 characters laid out",
            "<SKIN><COLUMN><REPEAT count='2000'><TEXT value='" + std::string(300, 'x')
                + "'/></REPEAT></COLUMN></SKIN>"},
        {"1 MB of ordinary content", PlausibleOrdinarySkin()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SSkin skin;
        EXPECT_TRUE(skin.Load(c.skin, "plausible.xml"));
        EXPECT_EQ(skin.Messages(kError), std::vector<std::string>{});
        EXPECT_EQ(skin.Messages(Testing::kWarning), std::vector<std::string>{});
        EXPECT_LE(skin.factory->GetLoadBudget().GetCost(), Limits::kLoadNanoseconds / 2);
    }
}

} // namespace
} // namespace SkinEngine
} // namespace Morvik
