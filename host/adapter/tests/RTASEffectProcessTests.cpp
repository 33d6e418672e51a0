#include "host/adapter/CRTASEffectProcess.h"

#include "framework/audio/CBaseCoreDSPFilter.h"
#include "framework/audio/CLegacyPresets.h"
#include "framework/audio/CProcessInfo.h"
#include "framework/audio/IPluginGUIConnections.h"
#include "framework/datamodel/CProductInfo.h"
#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/serialization/XmlDocumentCheck.h"
#include "framework/foundation/serialization/XmlPieceParse.h"
#include "host/adapter/CBoundHostMIDIInterface.h"
#include "host/adapter/CHostMIDIInterface.h"
#include "host/adapter/CRTASProcessGroup.h"
#include "host/adapter/tests/EffectTestFixtures.h"
#include "host/library/CProcessType.h"
#include "host/library/HostValueConversions.h"
#include "host/library/tests/StandInFrameworks.h"
#include "platform/host/midi/HostMIDIService.h"
#include "platform/userfolders/UserFolders.h"
#include "testsupport/audio/CClockTestFilter.h"
#include "testsupport/core/CTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using MorvikExt::RTASPlugin::CRTASEffectProcess;

namespace {
// How many more times the host's stop check answers no before it answers yes for good; never yes while negative.
std::atomic<int> gAsksBeforeStop{-1};
// The phase whose beginning makes the host's stop check answer yes for good (none while null).
std::atomic<const char*> gStopAsPhaseBegins{nullptr};
} // namespace

// The host's stop check, as plughost exports it (the program exports the name): a test asks the stop at a chosen
// step of a read.
extern "C" __attribute__((visibility("default"))) bool MorvikHIHostStopPending()
{
    int asks = gAsksBeforeStop.load();
    while (asks > 0 && !gAsksBeforeStop.compare_exchange_weak(asks, asks - 1)) {
    }
    return asks == 0;
}

// The phases of a read, as plughost exports their watcher: a test stops the read as a chosen phase begins.
extern "C" __attribute__((visibility("default"))) void MorvikHIHostStopPhase(const char* phase, bool begins)
{
    const char* stopAt = gStopAsPhaseBegins.load();
    if (begins && stopAt && std::strcmp(phase, stopAt) == 0)
        gAsksBeforeStop = 0;
}

namespace {

// A mono filter of a chosen number of continuous parameters (0 to 100, default 50) that copies its input.
class CParamsFilter : public Morvik::Audio::DSP::CBaseCoreDSPFilter
{
public:
    explicit CParamsFilter(int count)
    {
        ParamInfoList params;
        params.GetElements().Resize(count, true);
        for (int i = 0; i < count; ++i)
            params.GetElements()[i] = Morvik::DataModel::Objects::CParamInfo(
                2, 0.0f, 100.0f, 50.0f, ("P" + std::to_string(i + 1)).c_str(), "", "");
        SetParamInfos(params);
    }
    CParamsFilter(const CParamsFilter& other) = default;

    IFilter* Clone() const override { return new CParamsFilter(*this); }
    const Morvik::DataModel::Objects::CProductInfo& GetProductInfo() const override { return Product(); }
    const Morvik::Audio::DSP::ILegacyPresets& GetLegacyPresets() const override
    {
        static const Morvik::Audio::DSP::CLegacyPresets none(0, nullptr);
        return none;
    }
    const Morvik::Audio::DSP::IProcessInfo& GetProcessInfo() const override
    {
        static const Morvik::Audio::DSP::CProcessInfo info(1, 1);
        return info;
    }
    void Process(
        const ConstStreams& inputs, Streams& outputs, int n, const Morvik::Audio::DSP::IParamsVariations*) override
    {
        const Morvik::Audio::DSP::IAudioStream& in = inputs.GetAt(0);
        Morvik::Audio::DSP::IAudioStream& out = outputs.GetAt(0);
        for (int k = 0; k < n; ++k)
            out.GetData()[k * out.GetStride()] = in.GetConstData()[k * in.GetStride()];
    }

    static const Morvik::DataModel::Objects::CProductInfo& Product()
    {
        static const Morvik::DataModel::Objects::CProductInfo product("Params Test", "1.0", "", "");
        return product;
    }
};

// An instance of the clock test filter: an output value and a curve, both the seconds processed modulo one.
CProcess* MakeClockInstance()
{
    AudioTestSupport::CClockTestFilter* filter = AudioTestSupport::CClockTestFilter::MakeInitialised();
    return new CRTASEffectProcess(filter, nullptr, 20.0, nullptr, &filter->GetProductInfo());
}

// The parameter count of the instances the group makes next.
int gParamCount = 4;

CProcess* MakeInstance()
{
    auto* filter = new CParamsFilter(gParamCount);
    filter->Init(44100.0, nullptr, true);
    return new CRTASEffectProcess(filter, nullptr, 20.0, nullptr, &CParamsFilter::Product());
}

// One instance of a filter with a number of parameters, made the way the host makes it.
class RTASEffectProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::SetPreferencesFolderOverride(m_preferences.Path());
        SetHostMIDIOpener(&CBoundHostMIDIInterface::Open);
    }
    void TearDown() override
    {
        group.reset();
        Platform::ClearPreferencesFolderOverride();
    }
    // An instance that make makes, of the params filter by default.
    CRTASEffectProcess* NewInstance(int paramCount, CProcess* (*make)() = &MakeInstance)
    {
        gParamCount = paramCount;
        static const Morvik::Audio::DSP::CProcessInfo channels(1, 1);
        group.reset(MorvikExt::RTASPlugin::NewRTASProcessGroup(
            0x74737431, make, &CParamsFilter::Product(), &channels, 1, false));
        EXPECT_EQ(0, group->Initialize());
        EXPECT_EQ(0, group->SetSampleRate(44100));
        int32_t index = 0;
        EXPECT_EQ(0, group->GetTypeAt(0)->LoadTypeTablesAndPrepare(&index));
        return dynamic_cast<CRTASEffectProcess*>(group->GetTypeAt(0)->FindProcess(index));
    }

    // The session of an instance of params parameters, each moved away from its default (the first four to 10, 20, 30
    // and 40, the rest to 10).
    std::vector<unsigned char> MovedSession(int params = 4);

    std::unique_ptr<CProcessGroup> group;

private:
    CTempFolder m_preferences{"rtas-process-prefs"};
};

// The own state chunk as a host asks it: its size, then the chunk.
std::vector<unsigned char> StateChunk(CRTASEffectProcess& process)
{
    int32_t size = 0;
    EXPECT_EQ(0, process.GetChunkSize(CRTASEffectProcess::kStateChunkID, &size));
    std::vector<unsigned char> chunk(size_t(std::max(size, kFicChunkHeaderSize)), 0);
    auto* header = reinterpret_cast<SFicPlugInChunk*>(chunk.data());
    header->fSize = size;
    header->fChunkID = CRTASEffectProcess::kStateChunkID;
    EXPECT_EQ(0, process.GetChunk(CRTASEffectProcess::kStateChunkID, header));
    chunk.resize(size_t(header->fSize));
    return chunk;
}

std::vector<unsigned char> RTASEffectProcessTest::MovedSession(int params)
{
    CRTASEffectProcess* source = NewInstance(params);
    EXPECT_NE(nullptr, source);
    if (!source)
        return {};
    for (int i = 1; i <= params; ++i)
        source->GetInputAdapters().Adapter(i).SetValue(i <= 4 ? 10.0f * float(i) : 10.0f);
    return StateChunk(*source);
}

// A chunk's data.
std::string ChunkData(const std::vector<unsigned char>& chunk)
{
    return std::string(chunk.begin() + kFicChunkHeaderSize, chunk.end());
}

// A chunk of the header of another and data.
std::vector<unsigned char> ChunkOf(const std::vector<unsigned char>& header, const std::string& data)
{
    std::vector<unsigned char> chunk(kFicChunkHeaderSize + data.size());
    std::copy(header.begin(), header.begin() + kFicChunkHeaderSize, chunk.begin());
    std::copy(data.begin(), data.end(), chunk.begin() + kFicChunkHeaderSize);
    reinterpret_cast<SFicPlugInChunk*>(chunk.data())->fSize = int32_t(chunk.size());
    return chunk;
}

// The values of a set of the last block.
std::vector<float> SetValues(const CRTASEffectProcess& process, int set)
{
    int count = 0;
    const float* values = process.GetRamp().GetValues(set, count);
    return std::vector<float>(values, values + count);
}

} // namespace

// Parameters that move ramp from their last value over the block and end on the new one; the others
// hold. The block after hands over the final values once, the next none. A block without frames
// ramps nothing, and the move ramps in the next block with frames. Three parameters take the
// one-by-one road, four and eight the four-wide one.
TEST_F(RTASEffectProcessTest, MovedParametersRampOnceToTheirNewValue)
{
    constexpr int kFrames = 32;
    std::vector<float> in(kFrames, 0.25f), out(kFrames, 0.0f);
    float* inputs[] = {in.data()};
    float* outputs[] = {out.data()};
    for (const int count : {3, 4, 8}) {
        SCOPED_TRACE(testing::Message() << count << " parameters");
        CRTASEffectProcess* process = NewInstance(count);
        ASSERT_NE(nullptr, process);
        const auto render = [&](int frames) { process->Render(inputs, outputs, frames); };
        render(kFrames);
        render(kFrames);
        ASSERT_EQ(0, process->GetLastSetCount());

        std::vector<float> current(size_t(count), 50.0f);
        std::vector<std::vector<int>> moves = {{0}, {count - 1}, {1, 2}, {count / 2}};
        std::vector<int> all;
        for (int i = 0; i < count; ++i)
            all.push_back(i);
        moves.push_back(all);
        for (const std::vector<int>& moved : moves) {
            SCOPED_TRACE(testing::Message() << "moving from parameter " << moved.front() << ", " << moved.size());
            const std::vector<float> old = current;
            for (const int i : moved) {
                current[size_t(i)] = old[size_t(i)] == 50.0f ? 20.0f + 7.0f * float(i) : 50.0f;
                process->GetInputAdapters().Adapter(i + 1).SetValue(current[size_t(i)]);
            }
            std::vector<float> start = current, step(size_t(count), 0.0f);
            for (const int i : moved) {
                start[size_t(i)] = old[size_t(i)];
                step[size_t(i)] = float(double(current[size_t(i)] - old[size_t(i)]) / kFrames);
            }
            render(kFrames);
            ASSERT_EQ(2, process->GetLastSetCount());
            EXPECT_EQ(start, SetValues(*process, 0));
            EXPECT_EQ(step, SetValues(*process, 1));
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(current[size_t(i)], process->GetLastValue(i)) << i;
            render(kFrames);
            ASSERT_EQ(1, process->GetLastSetCount()) << "the final values once";
            EXPECT_EQ(current, SetValues(*process, 0));
            render(kFrames);
            EXPECT_EQ(0, process->GetLastSetCount());
        }

        // A block without frames leaves the move to the next block with frames.
        const std::vector<float> old = current;
        for (const int i : {0, count - 1}) {
            current[size_t(i)] = 90.0f - float(i);
            process->GetInputAdapters().Adapter(i + 1).SetValue(current[size_t(i)]);
        }
        render(0);
        EXPECT_NE(2, process->GetLastSetCount());
        EXPECT_EQ(std::vector<float>(size_t(count), 0.0f), SetValues(*process, 1));
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(old[size_t(i)], process->GetLastValue(i)) << i;
        render(kFrames);
        ASSERT_EQ(2, process->GetLastSetCount());
        EXPECT_EQ(old, SetValues(*process, 0));
        for (const int i : {0, count - 1})
            EXPECT_EQ(float(double(current[size_t(i)] - old[size_t(i)]) / kFrames), SetValues(*process, 1)[size_t(i)])
                << i;
    }
}

// Blocks in which no value was stored hand over no sets without comparing the values; a value stored
// after them, by the editor or by the host, still ramps in the next block.
TEST_F(RTASEffectProcessTest, AValueStoredAfterQuietBlocksRampsInTheNextBlock)
{
    constexpr int kFrames = 32;
    std::vector<float> in(kFrames, 0.25f), out(kFrames, 0.0f);
    float* inputs[] = {in.data()};
    float* outputs[] = {out.data()};
    CRTASEffectProcess* process = NewInstance(4);
    ASSERT_NE(nullptr, process);
    auto& adapter = process->GetInputAdapters().Adapter(3);
    struct SMover
    {
        const char* what;
        std::function<void(float)> move;
    };
    const SMover movers[] = {
        {"the editor", [&](float value) { adapter.SetValue(value); }},
        {"the host",
            [&](float value) {
                process->SetControlValue(adapter.GetControlIndex(), HostValueFromDouble(value, 0.0, 100.0));
            }},
    };
    float value = 50.0f;
    for (const SMover& mover : movers) {
        SCOPED_TRACE(mover.what);
        for (int block = 0; block < 3; ++block)
            process->Render(inputs, outputs, kFrames);
        ASSERT_EQ(0, process->GetLastSetCount());
        value -= 17.0f;
        mover.move(value);
        ASSERT_NE(50.0f, adapter.GetValue());
        process->Render(inputs, outputs, kFrames);
        EXPECT_EQ(2, process->GetLastSetCount());
        EXPECT_EQ(adapter.GetValue(), process->GetLastValue(2));
    }
}

// The plug-in's render road takes the bypass from a host value as the bypass control reads it: on from 0 up.
TEST_F(RTASEffectProcessTest, TheRenderBypassesFromZeroUp)
{
    constexpr int kFrames = 32;
    std::vector<float> in(kFrames, 0.25f), out(kFrames, 0.0f);
    float* inputs[] = {in.data()};
    float* outputs[] = {out.data()};
    CRTASEffectProcess* process = NewInstance(4);
    ASSERT_NE(nullptr, process);
    const struct
    {
        int32_t value;
        bool on;
    } cases[] = {{INT32_MIN, false}, {1, true}, {-1, false}, {INT32_MAX, true}, {-1, false}, {0, true}};
    for (const auto& c : cases) {
        ASSERT_EQ(0, process->SetControlValue(1, c.value));
        process->Render(inputs, outputs, kFrames);
        EXPECT_EQ(c.on, !process->GetCore().GetBypassManager().IsEnabled()) << c.value;
    }
}

// A session whose reading a stop cuts is taken in nothing, and the instance answers it, byte for byte, as its own
// chunk while its state stays as the cut left it: the host that saves its session on the way out saves the one it
// handed over. A stop before the read cuts it at once, one during it between the pieces it is read in; one as its
// values are applied (a session of more values than are read between two asks) leaves only the first of them taken,
// and the session answered all the same; one after it finds the session taken, and the state answered is the one
// read, which is the session. Once the state changes, the chunk answered is that state's.
TEST_F(RTASEffectProcessTest, ASessionWhoseReadingAStopCutsIsAnsweredAsGiven)
{
    // The sessions: every parameter away from its default, as the instance writes it.
    constexpr int kLargeParams = 1100;
    const std::vector<unsigned char> large = MovedSession(kLargeParams);
    const std::vector<unsigned char> session = MovedSession();
    ASSERT_FALSE(session.empty());
    // The same session with notes the instance does not know of before its values, so that it reads in pieces.
    std::string text = ChunkData(session);
    const size_t root = text.find("<Preset>");
    ASSERT_NE(std::string::npos, root);
    std::string notes;
    while (notes.size() < 4 * Morvik::Serialization::kXmlPieceBytes)
        notes += "<note>" + std::string(100, 'n') + "</note>";
    text.insert(root + std::strlen("<Preset>"), notes);
    const std::vector<unsigned char> pieces = ChunkOf(session, text);

    enum EStop
    {
        kBefore,
        kDuring,
        kWhileApplied,
        kAfter
    };
    const struct
    {
        const char* what;
        EStop stop;
        bool changed; // a parameter moved after the stop
    } cases[] = {{"before", kBefore, false}, {"before, then a change", kBefore, true}, {"during", kDuring, false},
        {"during, then a change", kDuring, true}, {"while its values are applied", kWhileApplied, false},
        {"while its values are applied, then a change", kWhileApplied, true}, {"after", kAfter, false},
        {"after, then a change", kAfter, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int params = c.stop == kWhileApplied ? kLargeParams : 4;
        CRTASEffectProcess* process = NewInstance(params);
        ASSERT_NE(nullptr, process);
        std::vector<unsigned char> given = c.stop == kDuring ? pieces : c.stop == kWhileApplied ? large : session;
        gAsksBeforeStop = c.stop == kBefore ? 0 : c.stop == kDuring ? 1 : -1;
        gStopAsPhaseBegins = c.stop == kWhileApplied ? "values" : nullptr;
        EXPECT_EQ(
            0, process->SetChunk(CRTASEffectProcess::kStateChunkID, reinterpret_cast<SFicPlugInChunk*>(given.data())));
        gStopAsPhaseBegins = nullptr;
        const bool firstTaken = c.stop == kAfter || c.stop == kWhileApplied;
        EXPECT_EQ(firstTaken ? 10.0f : 50.0f, process->GetInputAdapters().Adapter(1).GetValue())
            << "the session was not taken whole, or not cut";
        const float lastGiven = params == 4 ? 40.0f : 10.0f;
        EXPECT_EQ(c.stop == kAfter ? lastGiven : 50.0f, process->GetInputAdapters().Adapter(params).GetValue())
            << "the session was not taken whole, or not cut";
        if (c.stop == kDuring) {
            EXPECT_EQ(0, gAsksBeforeStop) << "the read asked the stop once before the cut";
        }
        gAsksBeforeStop = 0;
        if (c.changed)
            process->GetInputAdapters().Adapter(2).SetValue(77.0f);
        const std::vector<unsigned char> answered = StateChunk(*process);
        uint8_t equal = 0;
        EXPECT_EQ(0, process->CompareChunk(reinterpret_cast<SFicPlugInChunk*>(given.data()), &equal));
        if (c.changed) {
            EXPECT_NE(ChunkData(given), ChunkData(answered));
            EXPECT_NE(std::string::npos, ChunkData(answered).find("<param1>77<")) << ChunkData(answered);
            EXPECT_EQ(0, equal);
        } else {
            EXPECT_TRUE(ChunkData(given) == ChunkData(answered)) << ChunkData(answered);
            EXPECT_NE(0, equal);
        }
        gAsksBeforeStop = -1;
    }
}

// A chunk is the instance's own only when every byte of it is: one byte changed anywhere, one more or one less,
// and it is another.
TEST_F(RTASEffectProcessTest, AChunkIsComparedWhole)
{
    CRTASEffectProcess* process = NewInstance(4);
    ASSERT_NE(nullptr, process);
    process->GetInputAdapters().Adapter(3).SetValue(33.0f);
    const std::vector<unsigned char> own = StateChunk(*process);
    const std::string data = ChunkData(own);
    ASSERT_GT(data.size(), 2u);
    const struct
    {
        const char* what;
        std::string data;
        bool equal;
    } cases[] = {
        {"the same", data, true},
        {"its first byte changed", "x" + data.substr(1), false},
        {"a byte in its middle changed", data.substr(0, data.size() / 2) + "x" + data.substr(data.size() / 2 + 1),
            false},
        {"its last byte changed", data.substr(0, data.size() - 1) + "x", false},
        {"its last byte left out", data.substr(0, data.size() - 1), false},
        {"a byte more", data + "x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> chunk = ChunkOf(own, c.data);
        uint8_t equal = 2;
        EXPECT_EQ(0, process->CompareChunk(reinterpret_cast<SFicPlugInChunk*>(chunk.data()), &equal));
        EXPECT_EQ(c.equal ? 1 : 0, equal);
    }
}

// A session kept because a stop cut its reading stands for the state only until the host hands over another: a
// chunk read whole then is the state, even one that leaves the state as the cut left it.
TEST_F(RTASEffectProcessTest, ANewChunkLetsTheKeptSessionGo)
{
    std::vector<unsigned char> session = MovedSession();
    ASSERT_FALSE(session.empty());
    CRTASEffectProcess* process = NewInstance(4);
    ASSERT_NE(nullptr, process);
    std::vector<unsigned char> defaults = StateChunk(*process);
    ASSERT_NE(ChunkData(session), ChunkData(defaults));

    gAsksBeforeStop = 0;
    EXPECT_EQ(
        0, process->SetChunk(CRTASEffectProcess::kStateChunkID, reinterpret_cast<SFicPlugInChunk*>(session.data())));
    gAsksBeforeStop = -1;
    ASSERT_EQ(ChunkData(session), ChunkData(StateChunk(*process))) << "the cut session is not kept";

    EXPECT_EQ(
        0, process->SetChunk(CRTASEffectProcess::kStateChunkID, reinterpret_cast<SFicPlugInChunk*>(defaults.data())));
    EXPECT_EQ(ChunkData(defaults), ChunkData(StateChunk(*process)));
    uint8_t equal = 2;
    EXPECT_EQ(0, process->CompareChunk(reinterpret_cast<SFicPlugInChunk*>(session.data()), &equal));
    EXPECT_EQ(0, equal);
    EXPECT_EQ(0, process->CompareChunk(reinterpret_cast<SFicPlugInChunk*>(defaults.data()), &equal));
    EXPECT_EQ(1, equal);
}

namespace {

// What a session's parse is charged: its text as the check reads it, priced as a load prices a document; how it
// is said.
long long SessionCharge(const std::string& data, std::string* words = nullptr)
{
    size_t length = 0;
    Morvik::Serialization::SXmlDocumentCounts counts;
    EXPECT_TRUE(Morvik::Serialization::CheckXmlDocument(
        data.data(), data.size(), true, length, counts, Morvik::Core::CStopCheck::ReadWhole()));
    const long long charge = Morvik::Serialization::XmlParseNanoseconds(length, counts);
    if (words)
        *words = "its " + std::to_string(counts.nodes) + " XML nodes in " + std::to_string(length) + " bytes ("
            + std::to_string(charge) + " ns)";
    return charge;
}

// The asks of its stop a check of data alone makes.
int CheckAsks(const std::string& data)
{
    int asks = 0;
    size_t length = 0;
    Morvik::Serialization::CheckXmlDocument(data.data(), data.size(), true, length,
        Morvik::Core::CStopCheck([](void* count) { return ++*static_cast<int*>(count), false; }, &asks));
    return asks;
}

} // namespace

// The host's session is priced before its parse, as a preset file is: one whose parse fits the load's budget loads,
// one a byte past it is refused after the check alone, saying so, and the instance keeps its state.
TEST_F(RTASEffectProcessTest, ASessionWhoseParsePassesTheLoadsBudgetIsRefusedBeforeItsParse)
{
    const std::vector<unsigned char> session = MovedSession();
    ASSERT_FALSE(session.empty());
    // The session with notes the instance does not know of, then white space, up to the budget.
    std::string text = ChunkData(session);
    const size_t inside = text.find("<Preset>") + std::strlen("<Preset>");
    ASSERT_NE(std::string::npos, inside);
    const std::string note = "<n>x</n>";
    std::string notes;
    for (long long left = Morvik::Limits::kLoadNanoseconds - SessionCharge(text); left > 2000;
         left -= 1600 + (long long)note.size() * Morvik::Limits::kPresetByteNanoseconds)
        notes += note;
    text.insert(inside, notes);
    const long long charge = SessionCharge(text);
    ASSERT_LE(charge, Morvik::Limits::kLoadNanoseconds);
    text.insert(
        inside, size_t((Morvik::Limits::kLoadNanoseconds - charge) / Morvik::Limits::kPresetByteNanoseconds), ' ');
    ASSERT_LE(SessionCharge(text), Morvik::Limits::kLoadNanoseconds);
    ASSERT_GT(SessionCharge(text) + Morvik::Limits::kPresetByteNanoseconds, Morvik::Limits::kLoadNanoseconds);

    const struct
    {
        const char* what;
        std::string data;
        bool loads;
    } cases[] = {{"at the bound", text, true},
        {"a byte past it", " " + text.substr(0, inside) + " " + text.substr(inside), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CRTASEffectProcess* process = NewInstance(4);
        ASSERT_NE(nullptr, process);
        std::vector<unsigned char> given = ChunkOf(session, c.data);
        const int kManyAsks = 1 << 30;
        gAsksBeforeStop = kManyAsks;
        testing::internal::CaptureStderr();
        EXPECT_EQ(
            0, process->SetChunk(CRTASEffectProcess::kStateChunkID, reinterpret_cast<SFicPlugInChunk*>(given.data())));
        const std::string said = testing::internal::GetCapturedStderr();
        const int asks = kManyAsks - gAsksBeforeStop.load();
        gAsksBeforeStop = -1;
        EXPECT_EQ(c.loads ? 10.0f : 50.0f, process->GetInputAdapters().Adapter(1).GetValue());
        if (c.loads) {
            EXPECT_EQ("", said);
            EXPECT_GT(asks, CheckAsks(c.data)) << "the session was not parsed";
            continue;
        }
        // The check's asks, and one whether a stop cut the reading.
        EXPECT_EQ(CheckAsks(c.data) + 1, asks) << "more than the check was made of the session";
        std::string words;
        ASSERT_GT(SessionCharge(c.data, &words), Morvik::Limits::kLoadNanoseconds);
        EXPECT_EQ("The host's session: reading " + words
                + " would take the load past its budget of 1000000000 ns of one core's work. Nothing of it is "
                  "read: the plug-in keeps its state.\n",
            said);
        EXPECT_NE(ChunkData(given), ChunkData(StateChunk(*process)));
    }
}

namespace {

class RenderRoadThreads : public RTASEffectProcessTest
{
};

// One block of 32 frames as the host hands it to an instance's render callback: one input and one output buffer
// at the instance's ports, and a fallback buffer.
class CHostBlock
{
public:
    static constexpr int kFrames = 32;
    explicit CHostBlock(CRTASEffectProcess& process)
        : m_data{reinterpret_cast<uintptr_t>(static_cast<CProcess*>(&process)),
            reinterpret_cast<uintptr_t>(process.GetInputPortTable()),
            reinterpret_cast<uintptr_t>(process.GetOutputPortTable()), 1, 1, 0, 0}
        , m_record{0, 0, reinterpret_cast<uintptr_t>(m_data.data()), reinterpret_cast<uintptr_t>(&m_locations[0]),
              reinterpret_cast<uintptr_t>(&m_locations[1])}
    {
        m_context.fallbackBuffer = m_fallback.data();
    }
    CHostBlock(const CHostBlock&) = delete;
    CHostBlock& operator=(const CHostBlock&) = delete;

    // Renders the block through the callback, as the host's audio thread does.
    void Render() { CEffectProcessRTAS::RTASRenderCallback(m_record.data(), &m_context); }

private:
    std::vector<float> m_in = std::vector<float>(kFrames, 0.25f);
    std::vector<float> m_out = std::vector<float>(kFrames, 0.0f);
    std::vector<float> m_fallback = std::vector<float>(kFrames, 0.0f);
    float* m_locations[2] = {m_in.data(), m_out.data()};
    std::vector<uintptr_t> m_data;
    std::vector<uintptr_t> m_record;
    SPlugInProcessContext m_context{};
};

} // namespace

// The host flips bypass and the editor changes the MIDI CC settings on the main thread while the
// audio thread renders blocks with control changes, reading both.
TEST_F(RenderRoadThreads, BypassAndMIDISettingsChangeWhileRendering)
{
    const CStandInFramework midi("MIDI");
    const auto queue = midi.Get<StandInMIDIQueueProc>("StandInMIDIQueue");
    ASSERT_NE(nullptr, queue);
    // A three-byte message as the host's MIDI system queues it for the instance's input node.
    const auto send = [queue](uint8_t status, uint8_t data1, uint8_t data2) {
        const unsigned char event[16] = {0, 0, 0, 0, 3, 0, 0, 0, status, data1, data2};
        queue(event);
    };
    CRTASEffectProcess* process = NewInstance(4);
    ASSERT_NE(nullptr, process);
    ASSERT_TRUE(process->HasMIDIInput());
    auto& settings = process->GetCore().GetMIDIController().GetMIDIInputSettings();
    CHostBlock block(*process);

    std::atomic<bool> done{false};
    std::thread audio([&] {
        for (int n = 0; n < 2000; ++n) {
            // Controller 7, which no setting below maps: the settings are read, no parameter moves.
            send(0xB0, 7, uint8_t(n & 0x7F));
            block.Render();
        }
        done = true;
    });
    for (int k = 0; !done; ++k) {
        process->SetControlValue(1, k % 2 ? INT32_MAX : INT32_MIN);
        for (int p = 1; p < settings.GetCount(); ++p) {
            auto& setting = settings.GetAt(p);
            setting.Enable(k % 3 != 0);
            setting.SetChannel(k % 17);
            setting.SetNumber(20 + (k + p) % 10);
            setting.SetMin(float(k % 50));
            setting.SetMax(float(50 + k % 50));
            setting.SetCurve(Morvik::DataModel::Objects::EParamValueCurve(k % 13));
        }
    }
    audio.join();
    process->SetControlValue(1, INT32_MIN);
    EXPECT_FALSE(process->IsBypassed());
    // The road read the settings: one that maps controller 7 now moves its parameter.
    auto& setting = settings.GetAt(1);
    setting.Enable(true);
    setting.SetChannel(0);
    setting.SetNumber(7);
    setting.SetMin(10.0f);
    setting.SetMax(10.0f);
    send(0xB0, 7, 64);
    block.Render();
    EXPECT_EQ(10.0f, process->GetInputAdapters().Adapter(1).GetValue());
}

// The editor moves a parameter on the main thread while the audio thread renders: the block after the
// last move ends on its value.
TEST_F(RenderRoadThreads, ParameterMovesReachTheBlocksWhileRendering)
{
    CRTASEffectProcess* process = NewInstance(4);
    ASSERT_NE(nullptr, process);
    constexpr int kFrames = 32;
    std::vector<float> in(kFrames, 0.25f), out(kFrames, 0.0f);
    float* inputs[] = {in.data()};
    float* outputs[] = {out.data()};
    auto& adapter = process->GetInputAdapters().Adapter(2);
    std::atomic<bool> done{false};
    std::thread audio([&] {
        for (int block = 0; block < 2000; ++block)
            process->Render(inputs, outputs, kFrames);
        done = true;
    });
    for (int k = 0; !done; ++k)
        adapter.SetValue(float(k % 100));
    audio.join();
    adapter.SetValue(adapter.GetValue() == 7.0f ? 8.0f : 7.0f);
    process->Render(inputs, outputs, kFrames);
    EXPECT_EQ(adapter.GetValue(), process->GetLastValue(1));
}

// The host polls the meters on its thread, reading and clearing the block-rendered byte, while the audio thread
// renders blocks, each setting it.
TEST_F(RenderRoadThreads, TheHostPollsTheMetersWhileRendering)
{
    CRTASEffectProcess* process = NewInstance(1);
    ASSERT_NE(nullptr, process);
    CHostBlock block(*process);
    process->SetProcessedFlag(0);

    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        while (!stop) {
            block.Render();
            ++blocks;
        }
    });
    // The first poll is due at once and reads the byte; the following ones as the ticks pass. Only a poll clears
    // the byte (a block sets it): one seen set before a poll and clear after it was read and cleared by that poll.
    int32_t value = 0;
    int clears = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((blocks < 2000 || clears < 2) && std::chrono::steady_clock::now() < deadline) {
        const uint8_t before = process->GetProcessedFlag();
        process->AnswerSelector54(1, &value);
        if (before != 0 && process->GetProcessedFlag() == 0)
            ++clears;
    }
    stop = true;
    audio.join();
    EXPECT_GE(blocks, 2000) << "waited 10 s for 2000 blocks of the audio thread";
    EXPECT_GE(clears, 2) << "waited 10 s for two polls that found the byte set by a block and cleared it";
}

// A host that refuses the MIDI input node: the instance deletes it, and a restored MIDI chunk's number, which
// renames every node of the instance, reaches none of it.
TEST_F(RTASEffectProcessTest, ARestoredMIDINumberRenamesNoRefusedNode)
{
    SFakeMIDIHost::highestVersion = 7;
    SetHostMIDIOpener(+[](int32_t version, int32_t number) -> CHostMIDIInterface* {
        auto* midi = static_cast<CFakeMIDIInterface*>(SFakeMIDIHost::Open(version, number));
        if (midi)
            midi->createResult = -20;
        return midi;
    });
    CRTASEffectProcess* process = NewInstance(1);
    ASSERT_NE(nullptr, process);
    EXPECT_FALSE(process->HasMIDIInput());
    int32_t size = 0;
    ASSERT_EQ(0, process->GetChunkSize(CEffectProcess::kMIDIChunkID, &size));
    std::vector<unsigned char> chunk(size_t(size), 0);
    ASSERT_EQ(0, process->GetChunk(CEffectProcess::kMIDIChunkID, reinterpret_cast<SFicPlugInChunk*>(chunk.data())));
    ASSERT_EQ(80u, chunk.size()) << "connected: the chunk holds the instance number";
    chunk[56 + 23] = 5;
    EXPECT_EQ(0, process->SetChunk(CEffectProcess::kMIDIChunkID, reinterpret_cast<SFicPlugInChunk*>(chunk.data())));
    EXPECT_EQ(5, process->GetInstanceNumber());
}

// A publication of the outputs falls due while the idle copies the curves out of the filter: the render does not wait
// for it; it makes the publication at its next block, due or not. The output lock, held here, keeps the idle inside
// its copy.
TEST_F(RenderRoadThreads, APublicationThatMeetsTheIdlesCopyIsMadeAtTheNextBlock)
{
    CRTASEffectProcess* process = NewInstance(0, &MakeClockInstance);
    ASSERT_NE(nullptr, process);
    // Blocks of one publication period each (20 a second at 44.1 kHz): every one is due.
    constexpr int kPeriod = 2205;
    std::vector<float> in(kPeriod, 0.25f), out(kPeriod, 0.0f);
    float* inputs[] = {in.data()};
    float* outputs[] = {out.data()};
    int64_t frames = 0;
    const auto render = [&](int n) {
        process->Render(inputs, outputs, n);
        frames += n;
    };
    const auto elapsed = [&] { return float(double(frames % 44100) / 44100.0); };
    auto& output = process->GetOutputAdapters().Adapter(0);
    render(kPeriod);
    ASSERT_EQ(elapsed(), output.GetValue()) << "a due block marks its output value";

    Morvik::Core::ILock& lock = process->GetCore().GetOutputLock();
    lock.Lock();
    std::atomic<bool> done(false);
    std::thread idle([&] {
        while (!done) {
            process->DoIdle();
            std::this_thread::yield();
        }
    });
    // Until a due block finds the idle holding the curves: it marks nothing.
    bool refused = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!refused && std::chrono::steady_clock::now() < until) {
        render(kPeriod);
        refused = output.GetValue() != elapsed();
    }
    lock.Unlock();
    done = true;
    idle.join();
    ASSERT_TRUE(refused) << "waited 30 s for a due block to meet the idle's copy";
    render(1);
    EXPECT_EQ(elapsed(), output.GetValue()) << "the owed publication, one frame into the next period";
    const float published = output.GetValue();
    render(1);
    EXPECT_EQ(published, output.GetValue()) << "and nothing more until the next period";
}

namespace {

// The clock test filter without its curve: an output value alone.
class CClockWithoutCurvesFilter : public AudioTestSupport::CClockTestFilter
{
public:
    CClockWithoutCurvesFilter() { SetCurveInfos(CurveInfoList()); }
    IFilter* Clone() const override { return new CClockWithoutCurvesFilter(*this); }
    const Curves& GetCurvesValues() const override { return CBaseCoreDSPFilter::GetCurvesValues(); }
    Morvik::Containers::TIVector<Morvik::Core::IDirty>& GetDirtyFlags() override
    {
        return CBaseCoreDSPFilter::GetDirtyFlags();
    }
};

CProcess* MakeClockWithoutCurvesInstance()
{
    auto* filter = new CClockWithoutCurvesFilter();
    filter->Init(44100.0, nullptr, true);
    return new CRTASEffectProcess(filter, nullptr, 20.0, nullptr, &filter->GetProductInfo());
}

// Hears an output value as the editor's proxy does, noting whether the curve of its instance (when it has one) is the
// same publication's by then.
class CHeardOutput : public Morvik::Core::ICommand
{
public:
    CHeardOutput(MorvikExt::RTASPlugin::CRTASParamAdapter& output,
        Morvik::Audio::Plugin::IPluginGUIConnections::OutputCurves* curves)
        : m_output(output), m_curves(curves)
    {
        m_output.GetValueChangedEvents().AddListener(this);
    }
    ~CHeardOutput() override { m_output.GetValueChangedEvents().RemoveListener(this); }
    void Execute() override
    {
        ++heard;
        apart += m_curves && CurveValue() != m_output.GetValue();
    }
    // The curve's factory's value (its curve is a constant).
    float CurveValue() const
    {
        std::unique_ptr<Morvik::Math::IFunction> curve(m_curves->GetAt(0).CreateFunction());
        return curve->Evaluate(0.0f);
    }
    int heard = 0;
    int apart = 0; // heard beside another publication's curve

private:
    MorvikExt::RTASPlugin::CRTASParamAdapter& m_output;
    Morvik::Audio::Plugin::IPluginGUIConnections::OutputCurves* m_curves;
};

} // namespace

// A due block of the render only marks the filter's output value (and curve): the host's control and the listeners
// hear of it at the instance's own idle, the value with the curve of the same publication, never beside an older
// one. A filter with output values and no curves has its values published there all the same.
TEST_F(RTASEffectProcessTest, TheIdlePublishesWhatTheRenderMarkedTheValuesWithTheirCurves)
{
    const struct
    {
        const char* what;
        CProcess* (*make)();
        bool curve;
    } cases[] = {{"an output value and a curve", &MakeClockInstance, true},
        {"an output value, no curves", &MakeClockWithoutCurvesInstance, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CRTASEffectProcess* process = NewInstance(0, c.make);
        ASSERT_NE(nullptr, process);
        auto& output = process->GetOutputAdapters().Adapter(0);
        auto* curves = process->GetCore().GetGUIConnections().GetOutputCurves();
        ASSERT_EQ(c.curve ? 1 : 0, curves ? curves->GetCount() : 0);
        CHeardOutput heard(output, c.curve ? curves : nullptr);
        int32_t before = 0;
        ASSERT_EQ(0, process->GetControlValue(output.GetControlIndex(), &before));
        // One publication period (20 a second at 44.1 kHz): the block is due.
        constexpr int kPeriod = 2205;
        std::vector<float> in(kPeriod, 0.25f), out(kPeriod, 0.0f);
        float* inputs[] = {in.data()};
        float* outputs[] = {out.data()};
        process->Render(inputs, outputs, kPeriod);
        ASSERT_FLOAT_EQ(0.05f, output.GetValue()) << "a due block marks its output value";
        int32_t hostValue = 0;
        ASSERT_EQ(0, process->GetControlValue(output.GetControlIndex(), &hostValue));
        EXPECT_EQ(before, hostValue) << "the render told the host";
        EXPECT_EQ(0, heard.heard) << "the render told the listeners";
        if (c.curve) {
            EXPECT_EQ(0.0f, heard.CurveValue()) << "the render published the curve";
        }
        process->DoIdle();
        ASSERT_EQ(0, process->GetControlValue(output.GetControlIndex(), &hostValue));
        EXPECT_EQ(output.GetHostValue(), hostValue) << "the idle told the host";
        EXPECT_EQ(1, heard.heard) << "the idle told the listeners";
        EXPECT_EQ(0, heard.apart) << "the value was heard beside another publication's curve";
        if (c.curve) {
            EXPECT_FLOAT_EQ(output.GetValue(), heard.CurveValue()) << "the idle published the curve";
        }
    }
}
