#include "Source/Common/Morvik/SkinEngine/Core/CSkinParser.h"
#include "Source/Common/Morvik/SkinEngine/Core/FormulaCompiler.h"

#include "framework/foundation/core/CMemMessageLog.h"
#include "framework/foundation/core/TIArgReturnCommand.h"
#include "testsupport/core/CTempFolder.h"
#include "testsupport/core/OrdinarySkin.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

using namespace Morvik;
using namespace Morvik::SkinEngine;

namespace {

// Counts the elements that reach a handler.
class CCountingHandler : public CSkinParser::StartHandler
{
public:
    bool Execute(const Containers::IConstNamedAttributes&) override
    {
        ++count;
        return true;
    }
    int64_t count = 0;
};

// A skin of about 2,000 elements made through templates, repeats, aliases and variables.
std::string MakeSkin()
{
    std::string skin = "<SKIN><VARIABLE id='w' formula='20*2'/>"
                       "<DEFINE><MY_KNOB base_type='KNOB' image='knob.png' w='$w$'/></DEFINE>"
                       "<TEMPLATE id='STRIP' n='0'><LAYER name='strip$n$'><TEMPLATE_INNER_CONTENT/>"
                       "<MY_KNOB x='$n$'/><KNOB y='$n$'/></LAYER></TEMPLATE>";
    skin += "<REPEAT count='100' index_name='i'><STRIP n='$i$'><REPEAT count='4'><KNOB id='k$i$_$index$'/>"
            "</REPEAT></STRIP></REPEAT>";
    for (int i = 0; i < 1300; ++i)
        skin += "<KNOB id='plain" + std::to_string(i) + "' x='$w$' y='" + std::to_string(i) + "'/>";
    return skin + "</SKIN>";
}

void BM_ParseTwoThousandElementSkin(benchmark::State& state)
{
    const CTempFolder folder("skincore-bench");
    const std::string path = folder.Write("skin.xml", MakeSkin());
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    auto* knobs = new CCountingHandler;
    auto* layers = new CCountingHandler;
    parser.RegisterStartElementHandler("KNOB", knobs);
    parser.RegisterStartElementHandler("LAYER", layers);
    parser.RegisterStartElementHandler("SKIN", new CCountingHandler);
    parser.SetRootElementName("SKIN");
    for (auto _ : state) {
        log.Clear();
        benchmark::DoNotOptimize(parser.Parse(path.c_str()));
    }
    state.counters["elements"]
        = static_cast<double>(knobs->count + layers->count) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ParseTwoThousandElementSkin)->Unit(benchmark::kMillisecond);

// Counts the elements of an author's skin (OrdinarySkin) that reach parser.
void CountOrdinaryElements(CSkinParser& parser)
{
    parser.RegisterStartElementHandler("SKIN", new CCountingHandler);
    for (const std::string& name : OrdinarySkin::ElementNames())
        parser.RegisterStartElementHandler(name.c_str(), new CCountingHandler);
    parser.SetRootElementName("SKIN");
}

// A skin of 20 MB as an author writes one (commented strips of knobs, labels and meters): what reading a
// large skin costs, the reader and the dispatch of its 40,000 elements.
void BM_ParseTwentyMegabyteSkin(benchmark::State& state)
{
    const CTempFolder folder("skincore-bench");
    const std::string path = folder.Write("skin.xml", OrdinarySkin::Make(20 * 1000 * 1000));
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    CountOrdinaryElements(parser);
    for (auto _ : state) {
        log.Clear();
        if (!parser.Parse(path.c_str()))
            state.SkipWithError("the skin does not load");
    }
}
BENCHMARK(BM_ParseTwentyMegabyteSkin)->Unit(benchmark::kMillisecond)->Iterations(3);

// The second parse of a load of the same 20 MB skin: replaying what the reader told the first (0), or parsing the
// file's bytes again (1). The difference is what the replay saves of a load (skinfactory_benchmarks' LargeSkinLoad
// measures a whole one); the replay is worth its second road through the reader's events while that is a tenth of
// the load or more.
void BM_SecondPassOfATwentyMegabyteSkin(benchmark::State& state)
{
    const CTempFolder folder("skincore-bench");
    const std::string path = folder.Write("skin.xml", OrdinarySkin::Make(20 * 1000 * 1000));
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    CountOrdinaryElements(parser);
    const bool replayed = state.range(0) == 0;
    for (auto _ : state) {
        state.PauseTiming();
        parser.SetReadings(replayed ? CSkinParser::EReadings::kKeep : CSkinParser::EReadings::kRead);
        parser.Parse(path.c_str());
        parser.SetReadings(replayed ? CSkinParser::EReadings::kReplay : CSkinParser::EReadings::kRead);
        log.Clear();
        state.ResumeTiming();
        if (!parser.Parse(path.c_str()))
            state.SkipWithError("the skin does not load");
    }
}
BENCHMARK(BM_SecondPassOfATwentyMegabyteSkin)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// A formula of 200 terms mixing operators, functions and references.
std::string MakeFormula()
{
    std::string text = "x";
    static const char* const kTerms[]
        = {" + sin(x)", " - 2*x", " * 1.5", " + min(x, 3)", " + abs(-x)", " - (x^2)/4", " + gain", " + curve(x)"};
    for (int i = 1; i < 200; ++i)
        text += kTerms[i % 8];
    return text;
}

void BM_CompileTwoHundredTermFormula(benchmark::State& state)
{
    const std::string text = MakeFormula();
    for (auto _ : state) {
        std::unique_ptr<Math::TIParametrizedFunction<Math::IFunction>> formula(
            CompileParametrizedFunctionFormula(text.c_str(), "x"));
        benchmark::DoNotOptimize(formula.get());
    }
}
BENCHMARK(BM_CompileTwoHundredTermFormula)->Unit(benchmark::kMicrosecond);

// The smallest formula, as a REPEAT count or a variable computed in every iteration of a skin's loop:
// what one compile costs whatever the formula.
void BM_CompileSmallConstantFormula(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<Math::IConstant> constant(CompileConstantFormula("1+0"));
        benchmark::DoNotOptimize(constant.get());
    }
}
BENCHMARK(BM_CompileSmallConstantFormula)->Unit(benchmark::kMicrosecond);

void BM_EvaluateCompiledFormula(benchmark::State& state)
{
    const std::string text = MakeFormula();
    std::unique_ptr<Math::TIParametrizedFunction<Math::IFunction>> formula(
        CompileParametrizedFunctionFormula(text.c_str(), "x"));
    if (!formula) {
        state.SkipWithError("the formula does not compile");
        return;
    }
    formula->SetParamValue("gain", 0.5f);
    float x = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formula->GetFunction()->Evaluate(x));
        x += 0.001f;
    }
}
BENCHMARK(BM_EvaluateCompiledFormula);

// An attribute name a<n>, n in base 36.
std::string AttributeName(int n)
{
    std::string name;
    for (; n > 0 || name.empty(); n /= 36)
        name.insert(name.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36]);
    return "a" + name;
}

// Parses text (a hostile skin) once an iteration: what it costs to refuse or read it.
void ParseHostile(benchmark::State& state, const std::string& text)
{
    const CTempFolder folder("skincore-bench");
    const std::string path = folder.Write("skin.xml", text);
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    parser.RegisterStartElementHandler("SKIN", new CCountingHandler);
    parser.RegisterStartElementHandler("TEXT", new CCountingHandler);
    parser.SetRootElementName("SKIN");
    for (auto _ : state) {
        log.Clear();
        benchmark::DoNotOptimize(parser.Parse(path.c_str()));
    }
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

// One element of as many attributes as 32 MiB hold, behind a document type whose processing instruction
// holds a quote.
void BM_ParseAttributesBehindADocumentType(benchmark::State& state)
{
    std::string skin = "<!DOCTYPE SKIN [<?pi \" ?>]><SKIN><TEXT";
    for (int i = 0; skin.size() < 32 * 1000 * 1000; ++i)
        skin += " " + AttributeName(i) + "=''";
    ParseHostile(state, skin + "/></SKIN>");
}
BENCHMARK(BM_ParseAttributesBehindADocumentType)->Unit(benchmark::kMillisecond)->Iterations(1);

// 200,000 declared default attributes of TEXT, and 100 TEXT elements.
void BM_ParseDeclaredDefaultAttributes(benchmark::State& state)
{
    std::string skin = "<!DOCTYPE SKIN [<!ATTLIST TEXT";
    for (int i = 0; i < 200000; ++i)
        skin += " " + AttributeName(i) + " CDATA 'x'";
    skin += ">]><SKIN>";
    for (int i = 0; i < 100; ++i)
        skin += "<TEXT/>";
    ParseHostile(state, skin + "</SKIN>");
}
BENCHMARK(BM_ParseDeclaredDefaultAttributes)->Unit(benchmark::kMillisecond)->Iterations(1);

// 32 MiB of elements of as many (empty) attributes as an element may have.
void BM_ParseElementsAtTheAttributeBound(benchmark::State& state)
{
    std::string element = "<TEXT";
    for (int i = 0; i < CParseBudget::kMaxElementAttributes; ++i)
        element += " " + AttributeName(i) + "=''";
    element += "/>";
    std::string skin = "<SKIN>";
    while (skin.size() + element.size() < CParseBudget::kMaxFileBytes - 16)
        skin += element;
    ParseHostile(state, skin + "</SKIN>");
}
BENCHMARK(BM_ParseElementsAtTheAttributeBound)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
