#include "testsupport/core/OrdinarySkin.h"
#include "testsupport/skinfactory/SkinFactoryTestSupport.h"

#include "framework/foundation/core/Limits.h"
#include "framework/graphics/CDIBBitmap.h"
#include "framework/graphics/CResourcesManager.h"
#include "framework/graphics/IDrawSurface.h"
#include "framework/gui/ILightWidget.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <malloc.h>
#include <sys/stat.h>

#include <sstream>

namespace {

using Morvik::SkinEngine::Testing::SSkin;

// Writes a w x h picture in the skin folder.
void WritePicture(const std::string& name, int width, int height)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* context = cairo_create(surface);
    cairo_set_source_rgba(context, 0.3, 0.5, 0.7, 0.8);
    cairo_paint(context);
    cairo_destroy(context);
    cairo_surface_write_to_png(surface, (Morvik::SkinEngine::Testing::SkinFolder() + "/" + name).c_str());
    cairo_surface_destroy(surface);
}

// 500 widgets in 50 rows: knobs, sliders, meters, images and texts bound to
// 50 model parameters, with some published properties referred to.
const std::string& FiveHundredWidgets()
{
    static const std::string document = [] {
        WritePicture("knob.png", 32, 32 * 16);
        WritePicture("bar.png", 8, 60);
        WritePicture("thumb.png", 16, 8);
        WritePicture("panel.png", 40, 40);
        std::ostringstream skin;
        skin << "<SKIN width=\"1000\" height=\"1500\" background_color=\"#202428\"><MODEL>";
        for (int i = 0; i < 50; ++i)
            skin << "<PARAM id=\"p" << i << "\" max=\"10\"/>";
        skin << "</MODEL><COLUMN margin=\"4\" spacing=\"2\" text_color=\"#E0E0E0\">";
        for (int row = 0; row < 50; ++row) {
            skin << "<ROW id=\"r" << row << "\" spacing=\"4\">";
            for (int i = 0; i < 2; ++i) {
                skin << "<IMAGE_PARAM_KNOB id=\"k" << row << "_" << i << "\" param_id=\"p" << row
                     << "\" image=\"knob.png\" images_count=\"16\"/>";
                skin << "<IMAGE_PARAM_SLIDER param_id=\"p" << row << "\" image=\"bar.png\" thumb_image=\"thumb.png\"/>";
                skin << "<IMAGE_PARAM_METER param_id=\"p" << row << "\" image=\"knob.png\" images_count=\"16\"/>";
                skin << "<IMAGE image=\"panel.png\"/>";
                skin << "<PARAM_TEXT param_id=\"k" << row << "_" << i << ".value\" width=\"40\" height=\"14\"/>";
            }
            skin << "</ROW>";
        }
        skin << "</COLUMN></SKIN>";
        return skin.str();
    }();
    return document;
}

void TwoPassParseAndBuild(benchmark::State& state)
{
    const std::string& document = FiveHundredWidgets();
    for (auto _ : state) {
        SSkin skin;
        benchmark::DoNotOptimize(skin.Load(document, "bench.xml"));
        state.PauseTiming();
        skin.ui.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(TwoPassParseAndBuild)->Unit(benchmark::kMillisecond);

// Loads the skin file at path once an iteration as a skin window loads it, the teardown not timed. The bytes
// processed are those of the file of measured (the skin's or a picture's it names): their rate, less what the load
// charges for what it builds, is what a byte of that kind costs a load (CLoadBudget; Limits.h
// kSkinFileByteNanoseconds, kPictureByteNanoseconds). charged_ms is what the load charged, files and builds.
void LoadSkinFile(benchmark::State& state, const std::string& path, const std::string& measured)
{
    struct stat status;
    const long long bytes = stat(measured.c_str(), &status) == 0 ? status.st_size : 0;
    long long charged = 0;
    bool whole = false;
    for (auto _ : state) {
        auto skin = std::make_unique<SSkin>();
        whole = skin->factory->Parse(path.c_str());
        benchmark::DoNotOptimize(whole);
        state.PauseTiming();
        charged = skin->factory->GetLoadBudget().GetCost();
        skin.reset();
        // A picture only the process's cache holds is decoded again by the next load.
        Morvik::GUI::CResourcesManager::GetInstance()->Refresh(false);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["charged_ms"] = static_cast<double>(charged) / 1e6;
    // 0 when a bound ended the load early: the time is then that of what the bound let through.
    state.counters["whole"] = whole ? 1 : 0;
}

// A skin as an author writes one (commented strips of knobs, labels, a formula and a meter) of the most bytes a skin
// file may have, loaded as a skin window loads it: the model pass reads the file and keeps what the reader told, the
// widget pass replays that and builds the widgets. What the replay saves of such a load is measured by
// skincore_benchmarks' BM_SecondPassOfATwentyMegabyteSkin.
void LargeSkinLoad(benchmark::State& state)
{
    const std::string path = Morvik::SkinEngine::Testing::WriteSkinFile(
        "large.xml", OrdinarySkin::Make(size_t(Morvik::Limits::kSkinFileBytes) - 64 * 1024));
    LoadSkinFile(state, path, path);
}
BENCHMARK(LargeSkinLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// A skin file of the most bytes a file may have, of TEXT elements of the most attributes an element may have,
// loaded as a skin window loads it: its attributes would pass the load (Limits.h kSkinAttributeNanoseconds), so it
// is refused after its pre-scan, before the reader reads any of it.
void ElementsAtTheAttributeBoundLoad(benchmark::State& state)
{
    std::string element = "<TEXT";
    for (int i = 0; i < Morvik::Limits::kSkinElementAttributes; ++i)
        element += " a" + std::to_string(i) + "=''";
    element += "/>";
    std::string text = "<SKIN>";
    while (text.size() + element.size() + 7 <= size_t(Morvik::Limits::kSkinFileBytes))
        text += element;
    const std::string path = Morvik::SkinEngine::Testing::WriteSkinFile("attributes.xml", text + "</SKIN>");
    LoadSkinFile(state, path, path);
}
BENCHMARK(ElementsAtTheAttributeBoundLoad)->Unit(benchmark::kMillisecond)->Iterations(2);

// Writes a picture of the most pixels a picture may have in the skin folder as name, of noise or of one colour;
// answers its path.
std::string WriteLargestPicture(const std::string& name, bool noise)
{
    const int side = 4096;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    uint32_t seed = 1;
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    for (int i = 0; i < side * side * 4; ++i) {
        seed = seed * 1664525u + 1013904223u;
        pixels[i] = noise ? static_cast<unsigned char>(seed >> 24) : 0x80;
    }
    cairo_surface_mark_dirty(surface);
    const std::string picture = Morvik::SkinEngine::Testing::SkinFolder() + "/" + name;
    cairo_surface_write_to_png(surface, picture.c_str());
    cairo_surface_destroy(surface);
    return picture;
}

// Writes that picture and a skin naming it; answers the skin's path and gives the picture's.
std::string WriteLargestPictureSkin(bool noise, std::string& picture)
{
    const std::string name = noise ? "noise" : "colour";
    picture = WriteLargestPicture(name + ".png", noise);
    return Morvik::SkinEngine::Testing::WriteSkinFile(
        name + ".xml", "<SKIN><IMAGE image=\"" + name + ".png\"/></SKIN>");
}

// A skin of one picture of the most pixels, of noise (which no compression shrinks: the largest file of its
// pixels, within the picture file bound), loaded as a skin window loads it. With PictureOfOneColourLoad, what a
// byte of a picture file and a pixel of a picture cost a load: its time less that one's, over its bytes less that
// one's, is a byte's (Limits.h kPictureByteNanoseconds); that one's over its pixels is a pixel's
// (kPicturePixelNanoseconds).
void PictureOfNoiseLoad(benchmark::State& state)
{
    std::string picture;
    const std::string path = WriteLargestPictureSkin(true, picture);
    LoadSkinFile(state, path, picture);
}
BENCHMARK(PictureOfNoiseLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same picture of one colour: a file of a few kilobytes that decodes to as many pixels.
void PictureOfOneColourLoad(benchmark::State& state)
{
    std::string picture;
    const std::string path = WriteLargestPictureSkin(false, picture);
    LoadSkinFile(state, path, picture);
}
BENCHMARK(PictureOfOneColourLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// The worst loads a skin may ask for, as a skin window loads them: a skin file at the file bound of ordinary content,
// or a small one, naming four different pictures of one colour of the most pixels each (as many as the process's
// pictures may hold). Before the load's budget both were accepted whole (with a skin file of 32 MiB, and includes
// as large again); now what would take the load past a second of work is refused.
void WorstLoad(benchmark::State& state, bool largeSkin)
{
    std::string body;
    for (int i = 0; i < 4; ++i) {
        const std::string name = "worst" + std::to_string(i) + ".png";
        WriteLargestPicture(name, false);
        body += "<IMAGE image=\"" + name + "\"/>";
    }
    std::string path;
    if (largeSkin) {
        std::string skin = OrdinarySkin::Make(size_t(Morvik::Limits::kSkinFileBytes) - 64 * 1024);
        skin.insert(skin.rfind("</SKIN>"), body);
        path = Morvik::SkinEngine::Testing::WriteSkinFile("worst.xml", skin);
    } else {
        path = Morvik::SkinEngine::Testing::WriteSkinFile("worst.xml", "<SKIN>" + body + "</SKIN>");
    }
    LoadSkinFile(state, path, path);
}
BENCHMARK_CAPTURE(WorstLoad, LargeSkinFilesAndPictures, true)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(WorstLoad, Pictures, false)->Unit(benchmark::kMillisecond)->Iterations(3);

void FirstFullDraw(benchmark::State& state)
{
    const std::string& document = FiveHundredWidgets();
    Morvik::Graphics::CDIBBitmap target(Morvik::Core::C2DSize(1000, 1500), 32);
    std::unique_ptr<Morvik::Graphics::IDrawSurface> surface(target.CreateDrawSurface(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto skin = std::make_unique<SSkin>();
        skin->Load(document, "bench.xml");
        Morvik::GUI::ILightWidget* root = skin->ui.GetRootLightWidgets().front();
        state.ResumeTiming();
        root->GetRecursiveGraphics().Draw(*surface, nullptr);
        state.PauseTiming();
        skin.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstFullDraw)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Bytes the process has allocated and not yet freed.
size_t AllocatedBytes()
{
    return mallinfo2().uordblks;
}

// The skin body of count text widgets, alone or inside a container.
std::string TextWidgets(const std::string& open, const std::string& close, int count)
{
    return open + "<REPEAT count=\"" + std::to_string(count) + "\"><TEXT value=\"x\"/></REPEAT>" + close;
}

// Count elements of a name that reaches TEXT through a chain of 64 definitions.
std::string DefinedTextWidgets(int count)
{
    std::string body = "<DEFINE>";
    for (int i = 0; i < 63; ++i)
        body += "<D" + std::to_string(i) + " base_type=\"D" + std::to_string(i + 1) + "\"/>";
    body += "<D63 base_type=\"TEXT\"/></DEFINE>";
    return body + "<REPEAT count=\"" + std::to_string(count) + "\"><D0 value=\"x\"/></REPEAT>";
}

// Count elements bound to one parameter, each as the element text gives it.
std::string BoundWidgets(const std::string& element, int count)
{
    return "<MODEL><PARAM id=\"k\"/></MODEL><REPEAT count=\"" + std::to_string(count) + "\">" + element + "</REPEAT>";
}

// Count knobs written out one by one, naming in turn the pictures p0.png .. p<pictures - 1>.png,
// which are written in the skin folder.
std::string KnobsOverPictures(int pictures, int count)
{
    for (int i = 0; i < pictures; ++i)
        WritePicture("p" + std::to_string(i) + ".png", 2, 2);
    std::string body = "<MODEL><PARAM id=\"k\"/></MODEL>";
    for (int i = 0; i < count; ++i)
        body += "<IMAGE_PARAM_KNOB param_id=\"k\" image=\"p" + std::to_string(i % pictures)
            + ".png\" width=\"2\" height=\"2\"/>";
    return body;
}

// Loading a skin of many widgets: time and bytes held per widget (the widgets, their model
// objects and records), for a flat list, rows, layer stacks, defined names, and picture
// knobs, knobs and parameter texts that all name the same picture or parameter, knobs
// each naming a picture of its own that is not there, and knobs over many different
// pictures that are there.
void SkinLoadPerWidget(benchmark::State& state, const std::string& body)
{
    const int count = static_cast<int>(state.range(0));
    const std::string document = "<SKIN>" + body + "</SKIN>";
    WritePicture("dot.png", 2, 2);
    double bytes = 0.0;
    for (auto _ : state) {
        auto skin = std::make_unique<SSkin>();
        const size_t before = AllocatedBytes();
        if (!skin->Load(document, "widgets.xml")) {
            state.SkipWithError("the skin did not load");
            break;
        }
        bytes += static_cast<double>(AllocatedBytes() - before);
        state.PauseTiming();
        skin.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    if (state.iterations() > 0)
        state.counters["bytes_per_widget"] = bytes / static_cast<double>(state.iterations()) / count;
}
BENCHMARK_CAPTURE(SkinLoadPerWidget, Flat, TextWidgets("", "", 2000))->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SkinLoadPerWidget, InRow, TextWidgets("<ROW>", "</ROW>", 2000))
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SkinLoadPerWidget, InLayerStack, TextWidgets("<LAYER_STACK>", "</LAYER_STACK>", 2000))
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SkinLoadPerWidget, Defined64Deep, DefinedTextWidgets(2000))->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SkinLoadPerWidget, PictureKnobs,
    BoundWidgets("<IMAGE_PARAM_KNOB param_id=\"k\" image=\"dot.png\" width=\"2\" height=\"2\"/>", 2000))
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SkinLoadPerWidget, KnobsEachMissingItsPicture,
    BoundWidgets("<IMAGE_PARAM_KNOB param_id=\"k\" image=\"missing$index$.png\" width=\"2\" height=\"2\"/>", 2000))
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SkinLoadPerWidget, KnobsOverManyExistingPictures, KnobsOverPictures(1000, 2000))
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SkinLoadPerWidget, KnobsWithoutPicture,
    BoundWidgets("<IMAGE_PARAM_KNOB param_id=\"k\" width=\"2\" height=\"2\"/>", 2000))
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(
    SkinLoadPerWidget, ParamTexts, BoundWidgets("<PARAM_TEXT param_id=\"k\" width=\"2\" height=\"2\"/>", 2000))
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);

} // namespace
