// Skins whose collections build widgets, loaded into a skin window on the offscreen desktop and
// unloaded again: the time per item of flat, several and nested collections at growing sizes (a
// constant rate is linear), the rows of a bank listed with and without bound texts, and the items of
// a collection that grows and shrinks after the load.
#include "Source/Common/Morvik/SkinEngine/Core/CSkinCollection.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "Source/Common/Morvik/SkinEngine/Window/CGUISkinWindow.h"
#include "testsupport/native/NativeTestSupport.h"
#include "testsupport/skinfactory/SkinFactoryTestSupport.h"
#include "platform/desktop/ManualClock.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using Morvik::SkinEngine::CGUISkinWindow;

// count collections of items TEXTs each.
std::string Several(int count, int items)
{
    std::string body = "<COLUMN>";
    for (int i = 0; i < count; ++i)
        body += "<COLLECTION id=\"c" + std::to_string(i) + "\" count=\"" + std::to_string(items)
            + "\"><TEXT value=\"x\"/></COLLECTION>";
    return body + "</COLUMN>";
}

// outer items in a column, each a row of inner items of one TEXT.
std::string Nested(int outer, int inner)
{
    return "<COLUMN><COLLECTION id=\"a\" count=\"" + std::to_string(outer)
        + "\"><ROW><COLLECTION id=\"$item_id$.b\" count=\"" + std::to_string(inner)
        + "\"><TEXT value=\"x\"/></COLLECTION></ROW></COLLECTION></COLUMN>";
}

// A window of the offscreen desktop on a driven clock, for skin windows to live in.
struct SDesktopWindow
{
    SDesktopWindow()
    {
        NativeTest::CDesktopFixture::Open(window, Morvik::Core::C2DPoint(100, 100), Morvik::Core::C2DSize(400, 300));
    }
    ~SDesktopWindow() { window.DestroyNativeWindow(); }

    Platform::Desktop::ManualClock clock;
    NativeTest::CDesktopFixture fixture;
    NativeTest::CTestWindow window;
};

// Loads and unloads a skin of body; items is what its collections build.
void LoadAndUnload(benchmark::State& state, const std::string& body, int items, const char* light)
{
    SDesktopWindow desktop;
    const std::string path = Morvik::SkinEngine::Testing::WriteSkinFile("collections.xml",
        "<SKIN width=\"400\" height=\"300\" light_mode=\"" + std::string(light) + "\">" + body + "</SKIN>");
    for (auto _ : state) {
        auto skin = std::make_unique<CGUISkinWindow>();
        if (!skin->CreateWithSkin(desktop.window.GetContentWidget(), path.c_str(), true, {})) {
            state.SkipWithError("the skin did not load");
            break;
        }
        skin.reset();
    }
    state.SetItemsProcessed(state.iterations() * items);
}

void SeveralCollections(benchmark::State& state)
{
    const int items = static_cast<int>(state.range(0));
    LoadAndUnload(state, Several(4, items), 4 * items, "true");
}
BENCHMARK(SeveralCollections)->RangeMultiplier(2)->Range(64, 1024)->Unit(benchmark::kMillisecond);

void SeveralNativeCollections(benchmark::State& state)
{
    const int items = static_cast<int>(state.range(0));
    LoadAndUnload(state, Several(4, items), 4 * items, "false");
}
BENCHMARK(SeveralNativeCollections)->RangeMultiplier(2)->Range(64, 1024)->Unit(benchmark::kMillisecond);

void FlatCollection(benchmark::State& state)
{
    const int items = static_cast<int>(state.range(0));
    LoadAndUnload(state, Several(1, items), items, "true");
}
BENCHMARK(FlatCollection)->RangeMultiplier(2)->Range(128, 1024)->Unit(benchmark::kMillisecond);

// side x side items inside side outer ones (63 x 64 is the most the budget admits).
void NestedCollections(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const int outer = side == 64 ? 63 : side;
    LoadAndUnload(state, Nested(outer, side), outer + outer * side, "true");
}
BENCHMARK(NestedCollections)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);

// A bank of items of 16 parameters listed by a FOREACH, a row of two texts per item, bound to the
// item's first two parameters or not bound at all.
std::string Bank(int items, bool bound)
{
    const std::string p0 = bound ? " param_id=\"$bank_item_id$.p0\"" : "";
    const std::string p1 = bound ? " param_id=\"$bank_item_id$.p1\"" : "";
    return "<MODEL><COLLECTION id=\"bank\" count=\"" + std::to_string(items)
        + "\"><REPEAT count=\"16\"><PARAM id=\"$item_id$.p$index$\" max=\"1\"/></REPEAT></COLLECTION></MODEL>"
          "<COLUMN><FOREACH id=\"each\" collection_id=\"bank\"><ROW><PARAM_TEXT"
        + p0 + "/><PARAM_TEXT" + p1 + "/></ROW></FOREACH></COLUMN>";
}

void BankRows(benchmark::State& state)
{
    const int items = static_cast<int>(state.range(0));
    LoadAndUnload(state, Bank(items, false), items, "false");
}
BENCHMARK(BankRows)->RangeMultiplier(2)->Range(256, 1024)->Unit(benchmark::kMillisecond);

void BoundBankRows(benchmark::State& state)
{
    const int items = static_cast<int>(state.range(0));
    LoadAndUnload(state, Bank(items, true), items, "false");
}
BENCHMARK(BoundBankRows)->RangeMultiplier(2)->Range(256, 1024)->Unit(benchmark::kMillisecond);

// A loaded skin's collection grown to its count and shrunk to nothing again, alone or followed by a
// FOREACH whose items go before the followed ones do.
void GrowAndShrink(benchmark::State& state, const std::string& body)
{
    const int items = static_cast<int>(state.range(0));
    SDesktopWindow desktop;
    const std::string path = Morvik::SkinEngine::Testing::WriteSkinFile("growing.xml",
        "<SKIN width=\"400\" height=\"300\"><COLUMN>" + body + "<TEXT value=\"after\"/></COLUMN></SKIN>");
    CGUISkinWindow skin;
    if (!skin.CreateWithSkin(desktop.window.GetContentWidget(), path.c_str(), true, {})) {
        state.SkipWithError("the skin did not load");
        return;
    }
    Morvik::DataModel::ICollection* rows
        = Morvik::SkinEngine::FindCollection(skin.GetSkinModel().GetObjects(), "rows", false);
    for (auto _ : state) {
        rows->SetCount(items);
        rows->SetCount(0);
    }
    state.SetItemsProcessed(state.iterations() * items);
}
const char kRows[] = "<COLLECTION id=\"rows\" count=\"0\"><TEXT value=\"x\"/></COLLECTION>";
BENCHMARK_CAPTURE(GrowAndShrink, Collection, kRows)
    ->RangeMultiplier(2)
    ->Range(128, 1024)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GrowAndShrink, FollowedByForEach,
    std::string(kRows) + "<FOREACH id=\"each\" collection_id=\"rows\"><TEXT value=\"y\"/></FOREACH>")
    ->RangeMultiplier(2)
    ->Range(128, 1024)
    ->Unit(benchmark::kMillisecond);

} // namespace
