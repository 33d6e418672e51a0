/*
 * Puts one loaded plug-in through a series of checks and writes a PASS or FAIL line for each. Run
 * reads the plug-in's description first and then takes each type through the same checks, all by
 * way of Check, where an empty text means success and a returned text or an exception means
 * failure. The checks work on instances made by NewInstance, feed them generated signals through
 * RenderSignal and judge the samples, the return codes or the saved state. Random generators have
 * fixed seeds, so the drawn values repeat from run to run, although thread timing does not.
 */
#include "platform/host/CPlugInValidator.h"

#include "platform/host/CPlugHostError.h"
#include "platform/host/CPlugInDescription.h"
#include "platform/host/CPlugInInstance.h"
#include "platform/hostsdk/HostErrorCodes.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <random>
#include <chrono>
#include <thread>
#include <vector>

namespace PlugHost {

namespace {

// count copies of part.
std::string Repeated(const std::string& part, int count)
{
    std::string text;
    // The full length is reserved up front, so a text of 100000 short parts is built without
    // repeated regrowth.
    text.reserve(part.size() * size_t(count));
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}

constexpr int32_t kRate = 44100;

// A generated test signal: two sines and some noise, different per channel.
std::vector<std::vector<float>> Signal(int32_t channels, int32_t frames, unsigned seed)
{
    // The noise is drawn channel after channel from one generator, so equal arguments give an
    // equal signal, which the comparison of two renders depends on.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
    std::vector<std::vector<float>> signal(
        static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames)));
    // The peak stays within 0.3 + 0.2 + 0.05 = 0.55. At 44100 Hz the first sine is about 91 Hz in
    // channel 0 and twice that in channel 1, while the second is about 1474 Hz in each.
    for (int32_t c = 0; c < channels; ++c)
        for (int32_t i = 0; i < frames; ++i)
            signal[static_cast<size_t>(c)][static_cast<size_t>(i)]
                = 0.3f * std::sin(0.013f * float(i) * float(c + 1)) + 0.2f * std::sin(0.21f * float(i)) + noise(random);
    return signal;
}

// Renders a signal in blocks; the output, or an error text in what when a sample is not finite.
std::vector<std::vector<float>> RenderSignal(CPlugInInstance& instance, const std::vector<std::vector<float>>& in,
    int32_t block, std::string& what, const std::function<void(int64_t)>& beforeBlock = nullptr)
{
    const int32_t channels = int32_t(in.size());
    // The first channel's length is taken for all of them, so the channels must be equally long;
    // no channels means no frames and nothing rendered.
    const int32_t frames = channels ? int32_t(in[0].size()) : 0;
    std::vector<std::vector<float>> out(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames)));
    std::vector<const float*> inputs(static_cast<size_t>(channels));
    std::vector<float*> outputs(static_cast<size_t>(channels));
    for (int32_t start = 0; start < frames; start += block) {
        // The last block is whatever remains: 197 frames in blocks of 64 render as 64, 64, 64 and
        // 5.
        const int32_t n = std::min(block, frames - start);
        // The callback gets the index of the block's first frame and runs before the render, so a
        // control it changes is already set for that block.
        if (beforeBlock)
            beforeBlock(start);
        for (int32_t c = 0; c < channels; ++c) {
            inputs[static_cast<size_t>(c)] = in[static_cast<size_t>(c)].data() + start;
            outputs[static_cast<size_t>(c)] = out[static_cast<size_t>(c)].data() + start;
        }
        instance.Render(inputs.data(), channels, outputs.data(), channels, n);
    }
    // An error text already in what is kept and the scan is skipped, so one string can serve
    // several renders and still name the first problem. A finite sample beyond 100 in magnitude
    // counts as an error too, which catches output that is running away before it reaches
    // infinity.
    for (int32_t c = 0; c < channels && what.empty(); ++c)
        for (int32_t i = 0; i < frames; ++i)
            if (!std::isfinite(out[static_cast<size_t>(c)][static_cast<size_t>(i)])
                || std::fabs(out[static_cast<size_t>(c)][static_cast<size_t>(i)]) > 100.0f) {
                what = "sample " + std::to_string(i) + " of channel " + std::to_string(c) + " is "
                    + FormatNumber(out[static_cast<size_t>(c)][static_cast<size_t>(i)]);
                break;
            }
    return out;
}

// FNV-1a over the output's bytes.
uint64_t Checksum(const std::vector<std::vector<float>>& out)
{
    uint64_t hash = 1469598103934665603ull;
    for (const auto& channel : out) {
        // Hashing the raw bytes makes the comparison exact to the bit: even 0.0 and -0.0 give
        // different sums.
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(channel.data());
        for (size_t i = 0; i < channel.size() * sizeof(float); ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

// A ready instance: rate, stream format and ports.
std::unique_ptr<CPlugInInstance> NewInstance(const CPlugInModule& module, const STypeInfo& type, int32_t rate)
{
    // The rate is set through the module, before any instance exists, and then given once more to
    // the instance as its stream format. The two must agree.
    ThrowIfHostCode(module.Call(kFicSelSetSampleRate, rate), "setting the sample rate");
    auto instance = std::make_unique<CPlugInInstance>(module, type.typeID);
    instance->SetStreamFormat(rate);
    instance->ConnectPorts();
    return instance;
}

// Sets every control (but the first, the bypass) to a random host value.
void RandomiseControls(CPlugInInstance& instance, std::mt19937& random)
{
    const int32_t count = instance.GetControlCount();
    // Control numbers start at 1. The cast turns the upper half of the generator's 32-bit range
    // into negative numbers, so the whole int32_t range is used. Bypass is left alone so that the
    // other controls have a chance to affect the output.
    for (int32_t control = 2; control <= count; ++control)
        instance.SetControlValue(control, int32_t(random()));
}

} // namespace

CPlugInValidator::CPlugInValidator(const CPlugInModule& module) : m_module(module)
{
}

void CPlugInValidator::Check(std::ostream& out, const std::string& name, const std::function<std::string()>& check)
{
    std::string problem;
    // A host call that throws deep inside a check ends only that check, and the remaining ones
    // still run. Only exceptions derived from std::exception are turned into a failure.
    try {
        problem = check();
    } catch (const std::exception& error) {
        problem = error.what();
    }
    if (problem.empty()) {
        ++m_passed;
        out << "PASS " << name << "\n";
    } else {
        ++m_failed;
        out << "FAIL " << name << ": " << problem << "\n";
    }
    // Flushed after each result, so the lines so far are already out if a later check brings the
    // process down.
    out.flush();
}

bool CPlugInValidator::Run(std::ostream& out)
{
    // Declared outside the lambda because the type checks below walk through the types it holds.
    std::unique_ptr<CPlugInDescription> description;
    Check(out, "identity", [&]() -> std::string {
        description = std::make_unique<CPlugInDescription>(m_module);
        if (description->GetName().empty())
            return "the plug-in has no name";
        if (description->GetTypes().empty())
            return "the plug-in offers no type";
        for (const STypeInfo& type : description->GetTypes())
            if (type.name.empty() || type.inputs <= 0 || type.outputs <= 0 || type.stemsResult != 0)
                return "type " + std::to_string(type.position) + " is incomplete";
        return "";
    });
    // Null only when building the description threw. That failure has been written, but there are
    // no types to go on with, so the run ends without a summary line. A description that is merely
    // incomplete does not stop the checks.
    if (!description)
        return false;
    for (const STypeInfo& type : description->GetTypes()) {
        const std::string prefix = "type " + std::to_string(type.position) + " ";
        Check(out, prefix + "controls", [&]() -> std::string {
            // The instance has to be fresh, because its values are compared with the defaults
            // before anything has set them.
            auto instance = NewInstance(m_module, type, kRate);
            const int32_t count = instance->GetControlCount();
            if (count <= 0)
                return "no controls";
            for (int32_t control = 1; control <= count; ++control) {
                const SControlInfo info = instance->GetControlInfo(control);
                // A usable name has 1 to 31 bytes.
                if (info.name.empty() || info.name.size() > 31)
                    return "control " + std::to_string(control) + " has no usable name";
                if (instance->GetControlValue(control) != info.defaultValue)
                    return "control " + info.name + " does not start at its default";
            }
            return "";
        });
        Check(out, prefix + "block sizes 1 to 4096", [&] { return CheckBlockSizes(type); });
        Check(out, prefix + "sample rates 22050 to 192000", [&] { return CheckSampleRates(type); });
        Check(out, prefix + "automation from a second thread while rendering",
            [&] { return CheckAutomationWhileRendering(type); });
        Check(out, prefix + "state save and restore", [&] { return CheckStateRestore(type); });
        Check(out, prefix + "bypass toggling", [&] { return CheckBypass(type); });
        Check(out, prefix + "instance create and delete cycles", [&] { return CheckInstanceCycles(type); });
        Check(out, prefix + "malformed chunks", [&] { return CheckMalformedChunks(type); });
    }
    out << m_passed << " passed, " << m_failed << " failed\n";
    return m_failed == 0;
}

std::string CPlugInValidator::CheckBlockSizes(const STypeInfo& type)
{
    // Powers of two, their neighbours and some odd sizes, to reach code that works in fixed groups
    // of samples as well as the leftovers.
    const int32_t blocks[] = {1, 2, 3, 7, 31, 32, 33, 64, 100, 255, 511, 512, 1023, 1024, 2047, 4096};
    for (int32_t block : blocks) {
        auto instance = NewInstance(m_module, type, kRate);
        std::string what;
        // The extra 5 frames make the total uneven for most sizes: a block of 3 gives 14 frames,
        // rendered as four blocks of 3 and one of 2. Each size gets its own instance, so nothing
        // carries over from the one before.
        RenderSignal(*instance, Signal(type.inputs, 3 * block + 5, 1), block, what);
        if (!what.empty())
            return "block " + std::to_string(block) + ": " + what;
        // Released by hand instead of being left to the destructor, so that the code returned for
        // the deletion is examined.
        ThrowIfHostCode(instance->Release(), "deleting the instance");
    }
    return "";
}

std::string CPlugInValidator::CheckSampleRates(const STypeInfo& type)
{
    for (int32_t rate : {22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000}) {
        auto instance = NewInstance(m_module, type, rate);
        // Seeding with the rate gives each rate its own control settings, which are the same again
        // in the next run.
        std::mt19937 random{static_cast<unsigned>(rate)};
        RandomiseControls(*instance, random);
        std::string what;
        // A quarter of a second at each rate: 22050 Hz gives 5512 frames, which is ten blocks of
        // 512 and one of 392.
        RenderSignal(*instance, Signal(type.inputs, rate / 4, 2), 512, what);
        if (!what.empty())
            return std::to_string(rate) + " Hz: " + what;
        ThrowIfHostCode(instance->Release(), "deleting the instance");
    }
    return "";
}

std::string CPlugInValidator::CheckAutomationWhileRendering(const STypeInfo& type)
{
    auto instance = NewInstance(m_module, type, kRate);
    const int32_t count = instance->GetControlCount();
    std::atomic<bool> done{false};
    std::atomic<int32_t> failures{0};
    std::atomic<int64_t> changes{0};
    std::thread automation([&] {
        std::mt19937 random(5);
        while (!done) {
            // Picks a control from 2 to count: with 5 controls, the remainder 0 to 3 becomes 2 to
            // 5. The max keeps the divisor from being zero when there is only one control.
            const int32_t control = 2 + int32_t(random() % uint32_t(std::max(count - 1, 1)));
            // Calls the module directly to get the return code, which is counted here and judged
            // after the join; an exception leaving this thread would end the process.
            if (m_module.Call(kFicSelSetControlValue, type.typeID, instance->GetIndex(), control, int32_t(random()))
                != 0)
                ++failures;
            // Refused changes count as well, so refusals show up as failures at the end and not as
            // a stall.
            ++changes;
        }
    });
    // Each pass renders only after the other thread has made more changes, which it goes on making
    // during the pass: the two overlap whatever the scheduling (a slow machine, a checker tool).
    const auto signal = Signal(type.inputs, kRate / 4, 3);
    std::string what;
    const int kPasses = 40;
    const int64_t kChangesPerPass = 50;
    for (int pass = 0; pass < kPasses && what.empty(); ++pass) {
        // The target grows by 50 with each pass, from 50 before the first to 2000 before the last.
        const int64_t wanted = (pass + 1) * kChangesPerPass;
        // Only a plug-in that blocks the other thread keeps it from getting there.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (changes < wanted && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        // Asked again because the loop above also ends at the deadline. It breaks instead of
        // returning, since the thread still has to be joined.
        if (changes < wanted) {
            what = "the control changes of the other thread stalled";
            break;
        }
        // 11025 frames in blocks of 64 make 173 render calls per pass, which gives the control
        // changes many block boundaries to fall on. The instance is kept between passes.
        RenderSignal(*instance, signal, 64, what);
    }
    // The flag must be set before the join, or the thread would not end, and the join must come
    // before any return: the thread uses the instance and these locals by reference, and
    // destroying a std::thread that is still joinable terminates the program.
    done = true;
    automation.join();
    if (!what.empty())
        return what;
    if (failures != 0)
        return std::to_string(failures.load()) + " control changes refused";
    return "";
}

std::string CPlugInValidator::CheckStateRestore(const STypeInfo& type)
{
    auto first = NewInstance(m_module, type, kRate);
    std::mt19937 random(9);
    // Random settings make the state differ from a new instance's defaults; with defaults, a
    // restore that did nothing could go unnoticed.
    RandomiseControls(*first, random);
    const uint32_t chunkID = first->FindOwnChunkID();
    if (chunkID == 0)
        return "no state chunk of the plug-in's own";
    // Taken before the first render, so both instances start the same signal from the same point,
    // without any earlier audio in one of them.
    const std::vector<unsigned char> state = first->GetChunk(chunkID);
    if (!first->CompareChunk(state))
        return "the state just taken does not compare equal";
    const auto signal = Signal(type.inputs, kRate, 4);
    std::string what;
    const uint64_t expected = Checksum(RenderSignal(*first, signal, 256, what));
    // This instance is not randomised, so the settings it renders with have to come from the
    // chunk.
    auto second = NewInstance(m_module, type, kRate);
    second->SetChunk(state);
    if (!second->CompareChunk(state))
        return "the restored instance does not compare equal to the state";
    // Uses the same what as the first render, so a bad sample in either one is reported ahead of a
    // mere difference in the checksums.
    const uint64_t restored = Checksum(RenderSignal(*second, signal, 256, what));
    if (!what.empty())
        return what;
    if (expected != restored)
        return "the restored instance renders different output";
    // Flipping bit 30 is certain to change the value, and by a quarter of the int32_t range: 0
    // becomes 1073741824. This shows that the comparison can also say no, without which the equal
    // results above would prove little.
    second->SetControlValue(2, second->GetControlValue(2) ^ 0x40000000);
    if (second->CompareChunk(state))
        return "a changed instance still compares equal";
    return "";
}

std::string CPlugInValidator::CheckBypass(const STypeInfo& type)
{
    auto instance = NewInstance(m_module, type, kRate);
    const auto signal = Signal(type.inputs, kRate, 6);
    std::string what;
    bool on = false;
    RenderSignal(*instance, signal, 512, what, [&](int64_t start) {
        // With blocks of 512 this holds at each fourth block: bypass goes on at frame 0, off at
        // 2048, on at 4096 and so on. The 22nd and last switch, at frame 43008, leaves it off.
        if (start % 2048 == 0) {
            on = !on;
            instance->SetControlValue(1, on ? INT32_MAX : INT32_MIN);
        }
    });
    if (!what.empty())
        return what;
    // Bypass is switched on again here, because the toggling ended with it off.
    instance->SetControlValue(1, INT32_MAX);
    const auto out = RenderSignal(*instance, signal, 512, what);
    // The first 4410 frames, a tenth of a second, are not compared, which leaves time for a fade
    // into bypass. After that the output must equal the input exactly, so even a delay of one
    // sample fails.
    for (size_t c = 0; c < out.size(); ++c)
        for (size_t i = static_cast<size_t>(kRate / 10); i < out[c].size(); ++i)
            if (out[c][i] != signal[c][i])
                return "bypassed output differs from the input at sample " + std::to_string(i);
    // Still empty unless the second render had a bad sample, which at this point can only lie in
    // the part not compared above.
    return what;
}

std::string CPlugInValidator::CheckInstanceCycles(const STypeInfo& type)
{
    for (int cycle = 0; cycle < 40; ++cycle) {
        std::vector<std::unique_ptr<CPlugInInstance>> instances;
        // Cycles hold 1, 2, 3 and 4 instances in turn, 100 in all over the 40 cycles, so instances
        // are made and deleted both alone and next to others.
        for (int k = 0; k < 1 + cycle % 4; ++k)
            instances.push_back(NewInstance(m_module, type, kRate));
        std::string what;
        // Only the newest instance renders, four blocks of 64 frames, while the older ones of its
        // cycle stay alive.
        RenderSignal(*instances.back(), Signal(type.inputs, 256, 7), 64, what);
        if (!what.empty())
            return what;
        // Deleted in the order of creation, so the instance that has just rendered goes last.
        for (auto& instance : instances)
            ThrowIfHostCode(instance->Release(), "deleting an instance");
    }
    return "";
}

std::string CPlugInValidator::CheckMalformedChunks(const STypeInfo& type)
{
    auto instance = NewInstance(m_module, type, kRate);
    std::mt19937 random(13);
    RandomiseControls(*instance, random);
    const uint32_t chunkID = instance->FindOwnChunkID();
    // This is the reference for the rest of the check: the instance is expected to stay in this
    // state, and the altered chunks start as copies of it.
    const std::vector<unsigned char> good = instance->GetChunk(chunkID);
    auto send = [&](std::vector<unsigned char> chunk, uint32_t id) {
        // The chunk arrives by value, so the padding does not reach the caller's copy. It ensures
        // a complete header and 8 bytes behind it in memory, while fSize keeps whatever the test
        // wrote there.
        chunk.resize(std::max(chunk.size(), sizeof(SFicPlugInChunk) + 8), 0);
        return m_module.Call(
            kFicSelSetChunk, type.typeID, instance->GetIndex(), id, reinterpret_cast<SFicPlugInChunk*>(chunk.data()));
    };
    auto header = [](std::vector<unsigned char>& chunk) { return reinterpret_cast<SFicPlugInChunk*>(chunk.data()); };
    std::vector<unsigned char> chunk = good;
    // Flips the lowest bit of each byte of the ID, so it is certain to differ from the real one.
    header(chunk)->fProductID ^= 0x01010101;
    if (send(chunk, chunkID) != HostError::kNoSuchChunk)
        return "a chunk of another product was not refused";
    // Starting again from the good chunk leaves the manufacturer as the only wrong field, so the
    // refusal can be put down to it.
    chunk = good;
    header(chunk)->fManufacturerID ^= 0x01010101;
    if (send(chunk, chunkID) != HostError::kNoSuchChunk)
        return "a chunk of another manufacturer was not refused";
    // Truncated, wrongly sized and random chunks: refused with an error code, or ignored
    // without changing the state.
    int32_t refused = 0, ignored = 0;
    for (int round = 0; round < 300; ++round) {
        chunk = good;
        switch (round % 4) {
        case 0: // truncated
            // The new length runs from the bare header up to one byte short of the full chunk.
            // fSize is set to match, so the header is consistent and only the content is cut off.
            // The good chunk must hold data behind its header, as that amount is the divisor.
            chunk.resize(sizeof(SFicPlugInChunk) + random() % (good.size() - sizeof(SFicPlugInChunk)));
            header(chunk)->fSize = int32_t(chunk.size());
            break;
        case 1: // size fields the data cannot hold
            // Gives sizes from -8 up to 9 below the header size, so the claimed size is too small
            // even for the header.
            header(chunk)->fSize = int32_t(random() % sizeof(SFicPlugInChunk)) - 8;
            break;
        case 2: // random bytes behind a valid header
            // The header, fSize included, stays as it was, so only the content can give the chunk
            // away.
            for (size_t i = sizeof(SFicPlugInChunk); i < chunk.size(); ++i)
                chunk[i] = static_cast<unsigned char>(random());
            break;
        default: // random library chunks
            for (size_t i = sizeof(SFicPlugInChunk); i < chunk.size(); ++i)
                chunk[i] = static_cast<unsigned char>(random() % 3 == 0 ? 1 : random());
            // Rounds 3, 11, 19 and so on use the first ID, rounds 7, 15, 23 and so on the second.
            header(chunk)->fChunkID = round % 8 == 3 ? FicFourCC("elck") : FicFourCC("midi");
            header(chunk)->fChunkID = header(chunk)->fChunkID;
            break;
        }
        // The ID comes from the chunk's own header, so the argument and the header agree in each
        // case.
        const int32_t code = send(chunk, header(chunk)->fChunkID);
        if (code != 0) {
            ++refused;
            continue;
        }
        // The library chunks of case 3 carry other IDs than the plug-in's own state, so they are
        // left out of this comparison. In the other cases a chunk answered with 0 must leave the
        // state equal to the reference.
        if (round % 4 != 3 && !instance->CompareChunk(good))
            return "a malformed chunk (case " + std::to_string(round % 4) + ") changed the state";
        ++ignored;
    }
    // Session texts that once crashed or stalled a host: a quoted ">" hiding deep nesting, an end
    // tag that reaches into CDATA, an element with a hundred thousand attributes, deep nesting.
    std::string attributes = "<Preset";
    for (int i = 0; i < 100000; ++i)
        attributes += " a" + std::to_string(i) + "=\"1\"";
    const std::string hostile[]
        = {"<Preset a='>" + Repeated("<b>", 38000), "<a></<![CDATA[", attributes + "/>", Repeated("<a>", 100000)};
    for (const std::string& text : hostile) {
        // Keeps the good header with its IDs and replaces the content by the text and a closing
        // zero byte. fSize counts that zero too, so the size is right and the text alone is put to
        // the test.
        chunk.assign(good.begin(), good.begin() + long(sizeof(SFicPlugInChunk)));
        chunk.insert(chunk.end(), text.begin(), text.end());
        chunk.push_back(0);
        header(chunk)->fSize = int32_t(chunk.size());
        // Refusing the text passes, and so does accepting it, as long as the state stays the same.
        if (send(chunk, chunkID) == 0 && !instance->CompareChunk(good))
            return "a hostile session text (" + text.substr(0, 16) + "...) changed the state";
    }
    std::string what;
    // The same instance has taken all the chunks above and must still render eight blocks of 512
    // frames with usable samples, which would show damage that the state comparison does not.
    RenderSignal(*instance, Signal(type.inputs, 4096, 8), 512, what);
    if (!what.empty())
        return "after malformed chunks: " + what;
    (void)ignored;
    (void)refused;
    return "";
}

} // namespace PlugHost
