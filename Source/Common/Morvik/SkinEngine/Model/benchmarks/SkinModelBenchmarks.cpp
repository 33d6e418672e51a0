#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <future>
#include <string>

#include "Source/Common/Morvik/SkinEngine/Model/CParamFloatValueHolder.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelExposure.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinStateDocument.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "Source/Common/Morvik/SkinEngine/Model/TCaptureValueMTProxy.h"
#include "testsupport/skinmodel/ModelFactoryTestSupport.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/foundation/core/CMemMessageLog.h"
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/foundation/system/CMessageLoopThread.h"

using namespace Morvik;
using namespace Morvik::SkinEngine;
using namespace Morvik::SkinEngine::Testing;

namespace {

// count parameters, and with links a chain of links and one formula per ten.
std::string ModelBody(int count, bool links)
{
    std::string body;
    for (int i = 0; i < count; ++i)
        body += "<PARAM id=\"p" + std::to_string(i) + "\" max=\"100\" persistent=\"true\"/>";
    if (!links)
        return body;
    for (int i = 0; i + 1 < count; ++i)
        body += "<PARAM_LINK from=\"p" + std::to_string(i) + "\" to=\"p" + std::to_string(i + 1) + "\"/>";
    for (int i = 0; i + 1 < count; i += 10)
        body += "<FORMULA_PARAM id=\"f" + std::to_string(i) + "\" formula=\"p" + std::to_string(i) + "*2+p"
            + std::to_string(i + 1) + "\" persistent=\"true\"/>";
    return body;
}

void LoadModel(benchmark::State& state, bool links)
{
    const std::string path = WriteModelFile(links ? "linked.model" : "plain.model",
        "<MODEL>" + ModelBody(static_cast<int>(state.range(0)), links) + "</MODEL>");
    for (auto _ : state) {
        CoreUtilities::CMemMessageLog log;
        CSkinModel model(nullptr, nullptr, &log);
        benchmark::DoNotOptimize(LoadModelFile(path.c_str(), &model, &log, Core::CStopCheck::ReadWhole()));
    }
}

// Loads the model file of text once an iteration; the rate of its bytes is what a byte of a model file costs its
// load (CLoadBudget; Limits.h kModelFileByteNanoseconds).
void LoadModelFileOf(benchmark::State& state, const std::string& text)
{
    const std::string path = WriteModelFile("large.model", text);
    for (auto _ : state) {
        CoreUtilities::CMemMessageLog log;
        CSkinModel model(nullptr, nullptr, &log);
        if (!LoadModelFile(path.c_str(), &model, &log, Core::CStopCheck())
            && log.CountMessages(Core::IMessageLog::kError) == 0)
            state.SkipWithError("the model does not load");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// A model file just under the file bound: parameters, each under a kilobyte of comment. What reading it costs a load
// (the plug-in's model file is loaded by each instance). Before the bound was 16 MiB it was one of 20 MB.
void BM_LoadLargeModelFile(benchmark::State& state)
{
    std::string body;
    const std::string comment = "<!-- " + std::string(1000, 'x') + " -->";
    for (int i = 0; body.size() < size_t(Limits::kSkinFileBytes) - 64 * 1024; ++i)
        body += comment + "<PARAM id=\"p" + std::to_string(i) + "\" max=\"100\"/>";
    LoadModelFileOf(state, "<MODEL>" + body + "</MODEL>");
}
BENCHMARK(BM_LoadLargeModelFile)->Unit(benchmark::kMillisecond)->Iterations(2);

// A model file of the most bytes a file may have, of parameters of the most attributes an element may have: the
// worst content of a model file met so far (its load ends at the parse's attribute bound, the rest read unused).
void BM_LoadModelFileOfElementsAtTheAttributeBound(benchmark::State& state)
{
    std::string element = "<PARAM";
    for (int i = 0; i < Limits::kSkinElementAttributes; ++i)
        element += " a" + std::to_string(i) + "=''";
    element += "/>";
    std::string text = "<MODEL>";
    while (text.size() + element.size() + 8 <= size_t(Limits::kSkinFileBytes))
        text += element;
    LoadModelFileOf(state, text + "</MODEL>");
}
BENCHMARK(BM_LoadModelFileOfElementsAtTheAttributeBound)->Unit(benchmark::kMillisecond)->Iterations(2);

// A model of plain parameters: the parse without a link pass worth the name.
void BM_LoadPlainModel(benchmark::State& state)
{
    LoadModel(state, false);
}
BENCHMARK(BM_LoadPlainModel)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same parameters with a chain of links and formulas: the difference to
// the plain load is what the link pass and the link elements cost.
void BM_LoadLinkedModel(benchmark::State& state)
{
    LoadModel(state, true);
}
BENCHMARK(BM_LoadLinkedModel)->Arg(1000)->Unit(benchmark::kMillisecond);

// A collection of 1024 items of 20 persistent parameters each, as a large session's skin has them.
std::string LargeCollection()
{
    return "<COLLECTION id=\"bank\" count=\"1024\"><REPEAT count=\"20\"><PARAM id=\"$item_id$.p$index$\" max=\"1\" "
           "persistent=\"true\"/></REPEAT></COLLECTION>";
}

// The model of that collection built: its items' models, objects and persistent values.
void BM_LoadLargeCollection(benchmark::State& state)
{
    const std::string path = WriteModelFile("bank.model", "<MODEL>" + LargeCollection() + "</MODEL>");
    for (auto _ : state) {
        CoreUtilities::CMemMessageLog log;
        CSkinModel model(nullptr, nullptr, &log);
        benchmark::DoNotOptimize(LoadModelFile(path.c_str(), &model, &log, Core::CStopCheck::ReadWhole()));
    }
}
BENCHMARK(BM_LoadLargeCollection)->Unit(benchmark::kMillisecond);

// Its 20,480 values written as a session's text and read back into the model.
void BM_LargeCollectionStateRoundTrip(benchmark::State& state)
{
    SLoadedModel loaded(LargeCollection(), "bank.model");
    for (auto _ : state) {
        Serialization::CXmlDataObject written("Preset", 0);
        loaded.model.Serialize(written);
        char* text = nullptr;
        written.SaveToString(text);
        Serialization::CXmlDataObject read("Preset", 0);
        read.LoadFromString(text, static_cast<int>(std::strlen(text)), Morvik::Core::CStopCheck::ReadWhole());
        delete[] text;
        benchmark::DoNotOptimize(loaded.model.DeSerialize(read));
    }
}
BENCHMARK(BM_LargeCollectionStateRoundTrip)->Unit(benchmark::kMillisecond);

// Its 20,480 values handed over as a session and applied, then taken again as a session's state is: what a stop of an
// idle editor holding the session captures before it writes the state.
void BM_LargeCollectionStateCapture(benchmark::State& state)
{
    SLoadedModel loaded(LargeCollection(), "bank.model");
    CSkinStateDocument document;
    loaded.model.SetKeptValues(&document);
    {
        CSkinModelState session;
        loaded.model.GetState(session);
        document.Hand(session);
    }
    loaded.model.SetState(*document.Get());
    document.NoteApplied(loaded.model);
    for (auto _ : state)
        document.Capture(loaded.model);
    loaded.model.SetKeptValues(nullptr);
    state.counters["values"] = double(document.Get()->CountValues());
}
BENCHMARK(BM_LargeCollectionStateCapture)->Unit(benchmark::kMillisecond);

void Drain(System::CMessageLoopThread& thread)
{
    std::promise<void> done;
    std::function<void()> signal = [&done] { done.set_value(); };
    thread.InvokeAsync(new DataModel::Objects::TProxyCallCommand<std::function<void()>>(signal), true);
    done.get_future().wait();
}

// One change of the first parameter running through the links: a chain of state.range(0) links with a
// formula each, or (with storm) two links on every edge of a ring of fifty, which the work budget stops.
void BM_LinkPropagation(benchmark::State& state, bool storm)
{
    std::string body;
    const int count = storm ? 50 : static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        body += "<PARAM id=\"p" + std::to_string(i) + "\" min=\"-1e9\" max=\"1e9\"/>";
    for (int i = 0; i < count; ++i) {
        const int next = i + 1 < count ? i + 1 : (storm ? 0 : -1);
        if (next < 0)
            continue;
        const std::string edge = "<PARAM_LINK from=\"p" + std::to_string(i) + "\" to=\"p" + std::to_string(next) + "\"";
        body += edge + " formula=\"x*0.5+1\"/>";
        if (storm)
            body += edge + " formula=\"x*0.5+2\"/>";
    }
    SLoadedModel loaded(body, storm ? "storm.model" : "chain.model");
    ParamObject* first = FindParam(loaded.model.GetObjects(), "p0", false);
    if (!loaded.loaded || !first) {
        state.SkipWithError("the model does not load");
        return;
    }
    float value = 0.0f;
    for (auto _ : state) {
        value = value > 5.0f ? 0.0f : value + 1.0f;
        first->SetValue(value);
    }
}
BENCHMARK_CAPTURE(BM_LinkPropagation, chain, false)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LinkPropagation, storm, true)->Arg(50)->Unit(benchmark::kMillisecond);

// Source changes made on one thread reaching a proxy on another.
void BM_ProxyUpdatesAcrossThreads(benchmark::State& state)
{
    typedef DataModel::TCaptureValueMTProxy<ParamObject, ConstParamObject, DataModel::Objects::IConstParamInfo, float,
        DataModel::Objects::CParamFloatValueHolder>
        CProxy;
    System::CMessageLoopThread source;
    System::CMessageLoopThread target;
    source.Start();
    target.Start();
    DataModel::Objects::CCaptureParam param;
    param.GetParamInfo().SetMax(1000000.0f);
    std::unique_ptr<CProxy> proxy;
    DataModel::Objects::RunOnThread(&target, [&] { proxy.reset(new CProxy(param, &target, &source)); });
    const int changes = static_cast<int>(state.range(0));
    float value = 0.0f;
    for (auto _ : state) {
        DataModel::Objects::RunOnThread(&source, [&] {
            for (int i = 0; i < changes; ++i)
                param.SetValue(value += 1.0f);
        });
        Drain(target);
    }
    state.SetItemsProcessed(state.iterations() * changes);
    DataModel::Objects::RunOnThread(&target, [&] { proxy.reset(); });
    Drain(target);
    target.Stop();
    source.Stop();
}
BENCHMARK(BM_ProxyUpdatesAcrossThreads)->Arg(10000)->Unit(benchmark::kMillisecond);

// A collection item's name for its parameter pN: "items[3].pN", or with the item at both ends.
std::string ItemName(const std::string& item, int n, bool bothEnds)
{
    const std::string once = "items[" + item + "]";
    return once + ".p" + std::to_string(n) + (bothEnds ? "." + once : "");
}

// A new object's exposure flags among a collection's item patterns ("items[*].pN",
// or "items[*].pN.items[*]" sharing both ends): the cost per lookup should not grow
// with the number of patterns.
void BM_ExposureAmongItemPatterns(benchmark::State& state, bool bothEnds)
{
    CSkinModelExposure exposure;
    const int patterns = static_cast<int>(state.range(0));
    for (int i = 0; i < patterns; ++i)
        exposure.RequestExposure(ItemName("*", i, bothEnds).c_str());
    int i = 0;
    for (auto _ : state) {
        const std::string name = ItemName("3", i++ % patterns, bothEnds);
        benchmark::DoNotOptimize(exposure.GetParamExposureFlags(name.c_str()));
    }
}
BENCHMARK_CAPTURE(BM_ExposureAmongItemPatterns, once, false)->Arg(10)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(BM_ExposureAmongItemPatterns, both_ends, true)->Arg(10)->Arg(1000)->Arg(10000);

// Names each holding the middle of every one of a collection's patterns
// ("c[*].pN.c[*]Q*]"), which keeps a star of each live to the name's end, looked
// up as a skin of such ids would until the patterns' work runs out: the time
// should stay about a second however many patterns and names there are.
void BM_ExposureOfNamesHoldingEveryMiddle(benchmark::State& state)
{
    const int patterns = static_cast<int>(state.range(0));
    std::string name = "c[";
    for (int i = 0; i < patterns; ++i)
        name += "0].p" + std::to_string(i) + ".c[";
    name += "]Q]";
    int names = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CoreUtilities::CMemMessageLog log;
        CSkinModelExposure exposure;
        for (int i = 0; i < patterns; ++i)
            exposure.RequestExposure(("c[*].p" + std::to_string(i) + ".c[*]Q*]").c_str());
        exposure.OpenReport(&log);
        state.ResumeTiming();
        names = 0;
        while (names < 1000000 && exposure.IsExposureRequested(name.c_str()))
            ++names;
        benchmark::DoNotOptimize(exposure.CloseReport());
    }
    state.counters["names"] = names;
}
BENCHMARK(BM_ExposureOfNamesHoldingEveryMiddle)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
