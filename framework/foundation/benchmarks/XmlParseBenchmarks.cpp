#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/foundation/serialization/XmlDocumentCheck.h"
#include "framework/foundation/serialization/XmlPieceParse.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Morvik::Serialization;

namespace {

// Elements of kMaxXmlAttributes attributes whose names share a prefix of
// prefixLength bytes, up to the size or attribute checks limit: the parser
// compares each attribute name with every earlier one of its element.
std::string WidestElements(size_t prefixLength)
{
    const std::string prefix(prefixLength, 'n');
    std::string text = "<R>";
    const long long checks = static_cast<long long>(kMaxXmlAttributes) * (kMaxXmlAttributes - 1) / 2;
    for (long long asked = checks; asked <= kMaxXmlAttributeChecks; asked += checks) {
        std::string element = "<e";
        for (int i = 0; i < kMaxXmlAttributes; ++i)
            element += " " + prefix + std::to_string(i) + "=\"\"";
        element += "/>";
        if (text.size() + element.size() + 4 > kMaxXmlBytes)
            break;
        text += element;
    }
    return text + "</R>";
}

// Nesting kMaxXmlNesting deep, repeated until the size or element limit.
std::string DeepestNesting()
{
    std::string nested;
    for (int i = 0; i < kMaxXmlNesting - 1; ++i)
        nested += "<a>";
    for (int i = 0; i < kMaxXmlNesting - 1; ++i)
        nested += "</a>";
    std::string text = "<R>";
    for (int elements = 1;
         text.size() + nested.size() + 4 <= kMaxXmlBytes && elements + kMaxXmlNesting - 1 <= kMaxXmlElements;
         elements += kMaxXmlNesting - 1)
        text += nested;
    return text + "</R>";
}

// The most elements the limits allow.
std::string MostElements()
{
    std::string text = "<R>";
    for (int elements = 1; text.size() + 4 + 4 <= kMaxXmlBytes && elements < kMaxXmlElements; ++elements)
        text += "<a/>";
    return text + "</R>";
}

void ParseDocument(benchmark::State& state, const std::string& text)
{
    size_t length = 0;
    if (!CheckXmlDocument(text.data(), text.size(), true, length, Morvik::Core::CStopCheck::ReadWhole())) {
        state.SkipWithError("the document is not accepted");
        return;
    }
    for (auto _ : state) {
        CXmlDataObject object("R", CXmlBaseDataObject::kElementLayout);
        benchmark::DoNotOptimize(
            object.LoadFromString(text.data(), static_cast<int>(text.size()), Morvik::Core::CStopCheck::ReadWhole()));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

} // namespace

// The worst documents the reader accepts, each at the size limit.
static void BM_XmlParseWidestElements(benchmark::State& state)
{
    ParseDocument(state, WidestElements(static_cast<size_t>(state.range(0))));
}
BENCHMARK(BM_XmlParseWidestElements)->Arg(1)->Arg(200)->Unit(benchmark::kMillisecond);

static void BM_XmlParseDeepestNesting(benchmark::State& state)
{
    ParseDocument(state, DeepestNesting());
}
BENCHMARK(BM_XmlParseDeepestNesting)->Unit(benchmark::kMillisecond);

static void BM_XmlParseMostElements(benchmark::State& state)
{
    ParseDocument(state, MostElements());
}
BENCHMARK(BM_XmlParseMostElements)->Unit(benchmark::kMillisecond);

// One piece of the reading in pieces: the time between two asks of the stop, over ordinary elements and the
// worst documents the reader accepts ("s/piece" is the time of one).
static void BM_XmlParsePiece(benchmark::State& state)
{
    std::string ordinary = "<R>";
    while (ordinary.size() < kMaxXmlBytes / 2)
        ordinary += "<param><name>gain</name><value>0.5</value></param>";
    ordinary += "</R>";
    const std::string documents[] = {ordinary, WidestElements(200), DeepestNesting(), MostElements()};
    const std::string& text = documents[state.range(0)];
    size_t length = 0;
    if (!CheckXmlDocument(text.data(), text.size(), true, length, Morvik::Core::CStopCheck::ReadWhole())) {
        state.SkipWithError("the document is not accepted");
        return;
    }
    int pieces = 0;
    const Morvik::Core::CStopCheck counting([](void* count) { return ++*static_cast<int*>(count) < 0; }, &pieces);
    for (auto _ : state) {
        TiXmlDocument document;
        benchmark::DoNotOptimize(ParseXmlInPieces(document, text.data(), length, kXmlPieceBytes, counting));
    }
    state.counters["piece"]
        = benchmark::Counter(double(pieces), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_XmlParsePiece)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
