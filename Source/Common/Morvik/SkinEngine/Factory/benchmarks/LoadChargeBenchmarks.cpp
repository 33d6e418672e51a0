#include "testsupport/core/OrdinarySkin.h"
#include "testsupport/skinfactory/SkinFactoryTestSupport.h"

#include "Source/Common/Morvik/SkinEngine/Core/CLoadBudget.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModel.h"

#include "framework/foundation/core/Limits.h"
#include "framework/graphics/CResourcesManager.h"

#include <benchmark/benchmark.h>

#include <string>

// Under callgrind (scripts/charges.sh) only the loads are counted: the run starts with collection off.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define MORVIK_TOGGLE_COLLECT CALLGRIND_TOGGLE_COLLECT
#else
#define MORVIK_TOGGLE_COLLECT
#endif

// What each kind of a skin's load costs beside what the load is charged for it (CLoadBudget): one load of a skin
// made mostly of that kind a case. Run under callgrind by scripts/charges.sh, which sets the instructions counted
// beside the charge converted back at Limits::kInstructionsPerNanosecond, so that a charge that drifts from its cost
// shows. Each case's instructions hold an empty skin's load too (the case EmptySkin).
namespace {

using Morvik::SkinEngine::Testing::SSkin;

// text repeated count times.
std::string Times(const std::string& text, int count)
{
    std::string all;
    for (int i = 0; i < count; ++i)
        all += text;
    return all;
}

// A formula of length characters, "1+a+a...": of the shapes measured, the one that costs the compiler most a
// character ("1+1+..." 3,170 instructions, "1+sin(1)+..." 2,470, "1+a+..." 4,213).
std::string LongFormula(size_t length)
{
    std::string text = "1";
    while (text.size() + 2 <= length)
        text += "+a";
    return text;
}

// Loads the skin once an iteration as a skin window loads it (the load alone counted under callgrind) and tells
// what the load charged (charged_ns) and whether it loaded whole.
void LoadCharge(benchmark::State& state, const std::string& skinText)
{
    const std::string path = Morvik::SkinEngine::Testing::WriteSkinFile("charge.xml", skinText);
    long long charged = 0;
    bool whole = false;
    for (auto _ : state) {
        auto skin = std::make_unique<SSkin>();
        MORVIK_TOGGLE_COLLECT;
        whole = skin->factory->Parse(path.c_str());
        MORVIK_TOGGLE_COLLECT;
        state.PauseTiming();
        charged = skin->factory->GetLoadBudget().GetCost();
        skin.reset();
        Morvik::GUI::CResourcesManager::GetInstance()->Refresh(false);
        state.ResumeTiming();
    }
    state.counters["charged_ns"] = static_cast<double>(charged);
    state.counters["whole"] = whole ? 1 : 0;
}

void EmptySkin(benchmark::State& state)
{
    LoadCharge(state, "<SKIN/>");
}

// Bytes of a skin file: 4 MiB of what authors write.
void SkinFileBytes(benchmark::State& state)
{
    LoadCharge(state, OrdinarySkin::Make(4 * 1024 * 1024));
}

// Pixels of a picture: one of 2048 x 2048 of one colour, a file of a few kilobytes.
void PicturePixels(benchmark::State& state)
{
    Morvik::SkinEngine::Testing::WritePicture("charge.png", 2048, 2048);
    LoadCharge(state, "<SKIN><IMAGE image=\"charge.png\"/></SKIN>");
}

// Elements that make nothing: 10,000 VARIABLEs.
void Elements(benchmark::State& state)
{
    LoadCharge(state, "<SKIN>" + Times("<VARIABLE id=\"v\" value=\"1\" override=\"true\"/>", 10000) + "</SKIN>");
}

// Widgets: 2,000 knobs whose picture is missing.
void Widgets(benchmark::State& state)
{
    LoadCharge(state, "<SKIN>" + Times("<IMAGE_PARAM_KNOB width=\"20\" height=\"20\"/>", 2000) + "</SKIN>");
}

// Text laid out: 1,000 TEXTs of 300 characters, their sides measured.
void TextLaidOut(benchmark::State& state)
{
    LoadCharge(state, "<SKIN>" + Times("<TEXT value=\"" + std::string(300, 'w') + "\"/>", 1000) + "</SKIN>");
}

// Collection items and their elements: 1,024 items of 20 persistent parameters.
void CollectionItems(benchmark::State& state)
{
    std::string item;
    for (int i = 0; i < 20; ++i)
        item += "<PARAM id=\"$item_id$.p" + std::to_string(i) + "\" persistent=\"true\"/>";
    LoadCharge(state,
        "<SKIN><MODEL><COLLECTION id=\"c\" count=\"" + std::to_string(Morvik::Limits::kCollectionItems) + "\">" + item
            + "</COLLECTION></MODEL></SKIN>");
}

// Formula characters, long formulas: 6 VARIABLEs of formulas of the longest text.
void LongFormulas(benchmark::State& state)
{
    const std::string formula = LongFormula(Morvik::Limits::kFormulaCharacters);
    LoadCharge(
        state, "<SKIN>" + Times("<VARIABLE id=\"v\" formula=\"" + formula + "\" override=\"true\"/>", 6) + "</SKIN>");
}

// Formula characters, short formulas: 10,000 VARIABLEs of a formula of a few characters.
void ShortFormulas(benchmark::State& state)
{
    LoadCharge(state,
        "<SKIN><REPEAT count=\"10000\"><VARIABLE id=\"v\" formula=\"$index$*2+1\" override=\"true\"/></REPEAT></SKIN>");
}

// A chain of 2,000 links with a formula each, declared from its end (fromItsEnd: each link made transfers down the
// links made before it, some four million steps of the links' first transfers) or in its order (a few thousand):
// the difference is what those steps cost.
std::string LinkChain(bool fromItsEnd)
{
    const int count = 2000;
    std::string model;
    for (int i = 0; i <= count; ++i)
        model += "<PARAM id=\"p" + std::to_string(i) + "\" max=\"1e9\"/>";
    for (int n = 0; n < count; ++n) {
        const int i = fromItsEnd ? count - 1 - n : n;
        model += "<PARAM_LINK from=\"p" + std::to_string(i) + "\" to=\"p" + std::to_string(i + 1)
            + "\" formula=\"x+1\"/>";
    }
    return "<SKIN><MODEL>" + model + "</MODEL></SKIN>";
}

void LinkChainFromItsEnd(benchmark::State& state)
{
    LoadCharge(state, LinkChain(true));
}

void LinkChainInItsOrder(benchmark::State& state)
{
    LoadCharge(state, LinkChain(false));
}

// The chain declared from its end, its parameters persistent, given a session's state that sets each of them to 1
// (not what the links make of them), applied as a skin window applies it as part of the load: each link resuming
// runs down the links resumed before it, as when they were made. Only the state's apply is counted, and charged_ns
// is what it charged the load.
void LinkChainResumed(benchmark::State& state)
{
    std::string skinText = LinkChain(true);
    const std::string plain = "max=\"1e9\"";
    for (size_t at = skinText.find(plain); at != std::string::npos; at = skinText.find(plain, at + plain.size()))
        skinText.insert(at + plain.size(), " persistent=\"true\"");
    const std::string path = Morvik::SkinEngine::Testing::WriteSkinFile("charge.xml", skinText);
    Morvik::SkinEngine::CSkinModel::CState session;
    for (int i = 0; i <= 2000; ++i)
        session.GetParams().emplace_back(("p" + std::to_string(i)).c_str(), 1.0f);
    long long charged = 0;
    bool whole = false;
    for (auto _ : state) {
        auto skin = std::make_unique<SSkin>();
        whole = skin->factory->Parse(path.c_str());
        Morvik::SkinEngine::CLoadBudget& load = skin->factory->GetLoadBudget();
        const long long before = load.GetCost();
        MORVIK_TOGGLE_COLLECT;
        skin->model.SetStateInLoad(session, load);
        MORVIK_TOGGLE_COLLECT;
        state.PauseTiming();
        charged = load.GetCost() - before;
        whole = whole && !load.WasBuildRefused();
        skin.reset();
        Morvik::GUI::CResourcesManager::GetInstance()->Refresh(false);
        state.ResumeTiming();
    }
    state.counters["charged_ns"] = static_cast<double>(charged);
    state.counters["whole"] = whole ? 1 : 0;
}

// Formulas the load keeps: 2,000 parameters of one formula of 200 characters, parsed once and built again from the
// kept tree for each.
void KeptFormulas(benchmark::State& state)
{
    std::string formula = "p";
    while (formula.size() < 200)
        formula += "+p*2";
    LoadCharge(state,
        "<SKIN><MODEL><PARAM id=\"p\" max=\"10\"/><REPEAT count=\"2000\"><FORMULA_PARAM id=\"f$index$\" formula=\""
            + formula + "\"/></REPEAT></MODEL></SKIN>");
}

// Bindings: 2,000 texts bound to a parameter, 15,300 instructions a binding more than unbound here; bound texts that
// size themselves in views of their own cost more (the skin window benchmarks' BoundBankRows), which the charge
// stands for.
void Bindings(benchmark::State& state)
{
    LoadCharge(state,
        "<SKIN><MODEL><PARAM id=\"p\" max=\"1\"/></MODEL><COLUMN>" + Times("<PARAM_TEXT param_id=\"p\"/>", 2000)
            + "</COLUMN></SKIN>");
}

// 200 TEXTs of the most attributes an element may have, short ones (dense), or of one attribute as long as those
// together (the same bytes): the difference over the attributes is what an attribute costs beside its bytes.
std::string AttributeElements(bool dense)
{
    std::string attributes;
    for (int i = 0; i < Morvik::Limits::kSkinElementAttributes; ++i)
        attributes += " a" + std::to_string(i) + "=''";
    if (!dense)
        attributes = " a='" + std::string(attributes.size() - 5, 'x') + "'";
    return "<SKIN>" + Times("<TEXT" + attributes + "/>", 200) + "</SKIN>";
}

void AttributeDenseElements(benchmark::State& state)
{
    LoadCharge(state, AttributeElements(true));
}

void AttributeSparseElements(benchmark::State& state)
{
    LoadCharge(state, AttributeElements(false));
}

// The same TEXTs replayed by a REPEAT 200 times, dense or sparse: what an attribute costs each time a replay hands
// it to the dispatch.
std::string RepeatedAttributeElement(bool dense)
{
    const std::string elements = AttributeElements(dense);
    const std::string text = elements.substr(6, elements.find("/>") + 2 - 6);
    return "<SKIN><REPEAT count=\"200\">" + text + "</REPEAT></SKIN>";
}

void ReplayedDenseElements(benchmark::State& state)
{
    LoadCharge(state, RepeatedAttributeElement(true));
}

void ReplayedSparseElements(benchmark::State& state)
{
    LoadCharge(state, RepeatedAttributeElement(false));
}

} // namespace

BENCHMARK(EmptySkin)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SkinFileBytes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PicturePixels)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Elements)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Widgets)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(TextLaidOut)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(CollectionItems)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LongFormulas)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ShortFormulas)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LinkChainFromItsEnd)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LinkChainInItsOrder)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LinkChainResumed)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(KeptFormulas)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Bindings)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AttributeDenseElements)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AttributeSparseElements)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ReplayedDenseElements)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ReplayedSparseElements)->Unit(benchmark::kMillisecond)->Iterations(1);
