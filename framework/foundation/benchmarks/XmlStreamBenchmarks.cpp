/*
 * Times a round trip of named values through an XML document. MakeValues builds the list,
 * WriteValues prints it as text, and CValuesReader takes the values back by their indexed names.
 * The read benchmark prepares its text outside the loop and checks the number read in each
 * iteration, so a failed read cannot pass for a fast one.
 */
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/foundation/serialization/IndexedName.h"
#include "framework/foundation/serialization/TSerializableNamedValue.h"
#include "framework/foundation/serialization/TStdContainerSerializer.h"

#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <string>

using namespace Morvik;
using namespace Morvik::Serialization;

namespace {

typedef std::list<TSerializableNamedValue<float>> Values;

// count named values as a skin model's state lists its parameters.
Values MakeValues(int count)
{
    Values values;
    // Twenty values share each item: index 45 is named "bank.item2.p5".
    for (int i = 0; i < count; ++i)
        values.emplace_back(("bank.item" + std::to_string(i / 20) + ".p" + std::to_string(i % 20)).c_str(), 0.5f);
    return values;
}

std::string WriteValues(const Values& values)
{
    CXmlDataObject document("Preset", CXmlBaseDataObject::kElementLayout);
    document.WriteObject("paramStates", TStdContainerSerializer<Values>(&values, "param"));
    char* printed = nullptr;
    document.SaveToString(printed);
    // SaveToString leaves a new array with the caller; the pointer frees it, and a null one yields
    // an empty text.
    const std::unique_ptr<char[]> owned(printed);
    return owned ? owned.get() : "";
}

// Reads the values back in order, as the state's reader does.
class CValuesReader : public virtual IDeSerialize
{
public:
    bool DeSerialize(const IReadDataStream& stream) override
    {
        int count = 0;
        // An absent count leaves 0, so nothing is read and the benchmark's comparison of m_read
        // fails.
        stream.ReadInt("paramCount", count);
        Core::CCharString name;
        for (int i = 0; i < count; ++i) {
            MakeIndexedName("param", i, name);
            TSerializableNamedValue<float> value;
            // The first value that cannot be read ends the reading, with m_read telling how many
            // came before it.
            if (!stream.ReadObject(name.GetString(), value))
                return false;
            ++m_read;
        }
        return true;
    }
    int m_read = 0;
};

} // namespace

// Writing a state of n values and printing it.
static void BM_XmlWriteValues(benchmark::State& state)
{
    const Values values = MakeValues(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteValues(values));
}
BENCHMARK(BM_XmlWriteValues)->Arg(1280)->Arg(10240)->Arg(20480)->Unit(benchmark::kMillisecond);

// Parsing such a state and reading its values back.
static void BM_XmlReadValues(benchmark::State& state)
{
    const std::string text = WriteValues(MakeValues(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        CXmlDataObject document("Preset", CXmlBaseDataObject::kElementLayout);
        // A new reader each time, since m_read only ever grows.
        CValuesReader reader;
        if (!document.LoadFromString(text.data(), static_cast<int>(text.size()), Morvik::Core::CStopCheck::ReadWhole())
            || !document.ReadObject("paramStates", reader) || reader.m_read != state.range(0)) {
            state.SkipWithError("the values did not read back");
            return;
        }
    }
}
BENCHMARK(BM_XmlReadValues)->Arg(1280)->Arg(10240)->Arg(20480)->Unit(benchmark::kMillisecond);
