/*
 * Drives one plug-in instance through the module's routine table, from creation to release, and
 * turns failing codes into exceptions by way of Call. Creation finds the processing graph that the
 * plug-in publishes meanwhile; ConnectPorts reads the callback, data block and ports from that
 * graph and lays out the record the callback gets. Render needs that step first, then cuts a block
 * into calls and hands them to RunCallback, which points the ports at buffers. Controls are set by
 * host value, and shown numbers are turned into host values by reading the plug-in's own texts.
 * Release detaches the ports before it deletes the instance and clears what Render depends on.
 */
#include "platform/host/CPlugInInstance.h"

#include "platform/host/CHostAutomation.h"
#include "platform/host/CPlugHostError.h"
#include "platform/host/CPlugInDescription.h"
#include "platform/host/CPlugInManagerHost.h"
#include "platform/host/CStopSignals.h"
#include "platform/hostsdk/FicFrameworks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace PlugHost {

namespace {

constexpr int32_t kNameLength = 31;
constexpr int32_t kFixedCallFrames = 32; // what a plug-in takes when it reads no frame count
// Upper limit in bytes (67108864) for a chunk size the plug-in reports, tested before a buffer of
// that size is allocated.
constexpr int32_t kMaxChunkSize = 64 << 20;
constexpr uint32_t kControlsChunkID = FicFourCC("elck");
constexpr uint32_t kMIDIChunkID = FicFourCC("midi");
// Word 2 is rewritten with the data buffer before each callback; the input slots begin at word 3
// and the output slots follow them.
constexpr int kRecordSlotsStart = 3; // record words before the port slots
// Counted from 0, so a data block must hold at least 7 words before this one may be read.
constexpr int kBlockSizeFlagWord = 6; // custom data word that says the call's frame count is read
constexpr uint32_t kTokenSetValue = FicFourCC("SETV");
constexpr uint32_t kTokenControlValue = FicFourCC("CAVL");

// A number at the start of a text, as a host shows values ("-6.0 dB"); false when there is none.
bool ParseShownNumber(const std::string& text, double& value)
{
    // strtod stops at the first character that is no part of a number, so "-6.0 dB" gives -6. With
    // no number, end stays at start. Texts such as "inf" do parse, which is why the result must
    // also be finite.
    const char* start = text.c_str();
    char* end = nullptr;
    value = std::strtod(start, &end);
    return end != start && std::isfinite(value);
}

// The step between neighbouring shown numbers of a text: 0.1 for "-13.4", 1 for "70".
double ShownStep(const std::string& text)
{
    const size_t point = text.find('.');
    if (point == std::string::npos)
        return 1.0;
    size_t digits = 0;
    // The cast is needed because isdigit is undefined for a negative char, which a non-ASCII byte
    // of a text may be.
    while (point + 1 + digits < text.size() && std::isdigit(static_cast<unsigned char>(text[point + 1 + digits])))
        ++digits;
    // "-13.4" has one digit after the point, so the step is 10^-1 = 0.1; a text ending in a bare
    // point gives 1.
    return std::pow(10.0, -double(digits));
}

// The number a host value stands for when a control runs in a straight line from bottom to top.
double LinearNumber(int64_t value, double bottom, double top)
{
    // INT32_MIN gives exactly bottom and INT32_MAX exactly top, as the range is 4294967295 wide.
    // For 0..100, host value 0 shows just above 50.
    return bottom + (top - bottom) * ((double(value) - double(INT32_MIN)) / 4294967295.0);
}

} // namespace

// The host's connection for one port: the record the plug-in writes into and
// the location through which the processing callback finds the port's buffer.
struct CPlugInInstance::SPortConnection
{
    int32_t number = 0; // 1-based port number
    // The plug-in is given this address when the port is attached, so the connection must not move
    // until it is detached; it is held by unique_ptr, and sorting moves just the pointers.
    uintptr_t record[8] = {}; // connection record handed to the plug-in
    // The processing record holds the address of this field, not its value, so a new buffer can be
    // set for a call without touching the record.
    float* location = nullptr; // the port's buffer for the current call
    std::vector<float> scratch; // the host's buffer for the current call
};

CPlugInInstance::CPlugInInstance(const CPlugInModule& module, uint32_t typeID) : m_module(module), m_typeID(typeID)
{
    // Taken before the create call, so that the graphs published during it can be told from those
    // of earlier instances.
    const uint64_t serial = CPlugInManagerHost::Get().GetNextSerial();
    const int32_t code = m_module.Call(kFicSelCreateProcess, m_typeID, &m_index);
    if (code != 0)
        throw CPlugHostError("the plug-in could not create an instance of type "
            + CPlugInDescription::FourCCText(m_typeID) + " (code " + std::to_string(code) + ")");
    // An instance without a graph is still usable for controls and chunks; ConnectPorts is what
    // fails then.
    const std::vector<void*> graphs = CPlugInManagerHost::Get().GetPublishedPlugInsSince(serial);
    if (!graphs.empty())
        m_graph = graphs.front();
}

CPlugInInstance::~CPlugInInstance()
{
    // Does nothing when Release was called before; the plug-in's code is dropped here, so call
    // Release directly to see it.
    Release();
}

int32_t CPlugInInstance::Release()
{
    if (m_released)
        return 0;
    // Set before the plug-in is called, so a second Release, or the destructor after it, returns 0
    // without detaching or deleting twice.
    m_released = true;
    // The manager holds the address of this member and writes to it, so the watch must end before
    // the object goes.
    CPlugInManagerHost::Get().UnwatchDataBuffer(&m_dataBuffer);
    // Ports are detached while the instance still exists and their records are still allocated.
    // The codes of these calls are ignored; the result is that of the delete call.
    for (const auto& port : m_inputs)
        m_module.Call(kFicSelDetachInput, m_typeID, m_index, port->number);
    for (const auto& port : m_outputs)
        m_module.Call(kFicSelDetachOutput, m_typeID, m_index, port->number);
    const int32_t code = m_module.Call(kFicSelReleaseProcess, m_typeID, m_index);
    m_inputs.clear();
    m_outputs.clear();
    m_record.clear();
    // A null callback makes a later Render throw instead of calling into the deleted instance.
    m_callback = nullptr;
    m_graph = nullptr;
    return code;
}

void CPlugInInstance::Call(int32_t code, const std::string& what) const
{
    // The text in what is built by the caller before the code is looked at, so even a successful
    // call pays for a string; the render path does not come through here.
    ThrowIfHostCode(code, what);
}

int32_t CPlugInInstance::GetControlCount() const
{
    // The plug-in is handed a pointer to 16 bits, so the variable must keep this type; the count
    // is widened on return.
    int16_t count = 0;
    Call(m_module.Call(kFicSelGetNumControls, m_typeID, m_index, &count), "asking the number of controls");
    return count;
}

SControlInfo CPlugInInstance::GetControlInfo(int32_t index) const
{
    SControlInfo info;
    info.index = index;
    char text[kPlugInTextSize] = {};
    Call(m_module.Call(kFicSelGetControlName, m_typeID, m_index, index, text),
        "asking the name of control " + std::to_string(index));
    info.name = CPlugInDescription::DecodeHostText(text, sizeof(text));
    Call(m_module.Call(kFicSelGetControlNumSteps, m_typeID, m_index, index, &info.steps),
        "asking the steps of control " + std::to_string(index));
    Call(m_module.Call(kFicSelGetControlDefaultValue, m_typeID, m_index, index, &info.defaultValue),
        "asking the default of control " + std::to_string(index));
    // Needs the default value read just above. A failure in any of these queries throws, so no
    // half-filled info is returned.
    info.defaultText = GetValueText(index, info.defaultValue);
    return info;
}

// An exact match wins over one that differs in case, even when it comes later: with controls
// "gain" and "Gain", asking for "Gain" gives 2, while "GAIN" gives 1, the first caseless match.
// Indexes start at 1, which leaves 0 free for "not found".
int32_t CPlugInInstance::FindControl(const std::string& name) const
{
    const int32_t count = GetControlCount();
    int32_t caseless = 0;
    for (int32_t index = 1; index <= count; ++index) {
        const std::string controlName = GetControlInfo(index).name;
        if (controlName == name)
            return index;
        if (!caseless && strcasecmp(controlName.c_str(), name.c_str()) == 0)
            caseless = index;
    }
    return caseless;
}

int32_t CPlugInInstance::GetControlValue(int32_t index) const
{
    int32_t value = 0;
    Call(m_module.Call(kFicSelGetControlValue, m_typeID, m_index, index, &value),
        "reading control " + std::to_string(index));
    return value;
}

// Without the token service the plug-in is just told the value. With it, the value the plug-in
// sends out as a token has to be played back into the instance, as described below. Both ways end
// in an idle call.
void CPlugInInstance::SetControlValue(int32_t index, int32_t value)
{
    if (!CHostAutomation::IsTokenServiceOn()) {
        Call(m_module.Call(kFicSelSetControlValue, m_typeID, m_index, index, value),
            "setting control " + std::to_string(index));
        Idle();
        return;
    }
    // The plug-in touches the control, sends the value to the engine and releases it;
    // the host plays the value back into the instance.
    CHostAutomation automation;
    // Tokens before this position were there before the set call and are not played back.
    const int32_t first = automation.GetTokenCount();
    Call(m_module.Call(kFicSelSetControlValue, m_typeID, m_index, index, value),
        "setting control " + std::to_string(index));
    void* name = nullptr;
    Call(m_module.Call(kFicSelGetControlNameID, m_typeID, m_index, index, &name),
        "asking the automation name of a control");
    const int32_t last = automation.GetTokenCount();
    // A control with no automation name skips the loop, as there is no target to match tokens
    // against.
    for (int32_t position = first; position < last && name; ++position) {
        const std::vector<unsigned char> bytes = automation.GetToken(position);
        SFicToken token;
        int32_t played = 0;
        // A token must hold its header and a 4-byte value after it; a shorter one is passed over
        // before anything is read from it.
        if (bytes.size() < sizeof(token) + sizeof(played))
            continue;
        std::memcpy(&token, bytes.data(), sizeof(token));
        // The target field is compared in 32 bits, so the name pointer is cut to its low half
        // first: 0x100002000 is matched as 0x2000.
        if (token.fType != kTokenSetValue || token.fSubType != kTokenControlValue
            || token.fTarget != uint32_t(reinterpret_cast<uintptr_t>(name)))
            continue;
        // The value from the token is played, not the one asked for, since the plug-in may have
        // changed it. Several matching tokens are played in order, so the last one stands.
        std::memcpy(&played, bytes.data() + sizeof(token), sizeof(played));
        Call(m_module.Call(kFicSelSetControlValueInternal, m_typeID, m_index, index, played),
            "playing back control " + std::to_string(index));
    }
    Idle();
}

std::string CPlugInInstance::GetValueText(int32_t index, int32_t value) const
{
    SFicControlSpecifier control{m_typeID, m_index, index};
    char text[kPlugInTextSize] = {};
    Call(m_module.Call(kFicSelControlValueToText, &control, value, text, kNameLength),
        "asking the text of control " + std::to_string(index));
    // Ends the text inside the buffer even if the plug-in filled it completely.
    text[kPlugInTextSize - 1] = 0;
    return CPlugInDescription::DecodeHostText(text, sizeof(text));
}

bool CPlugInInstance::IsShownLinear(int32_t index, double bottom, double top) const
{
    // Samples across the range must show what the straight line gives, to their shown precision.
    const int kSamples = 16;
    // The ends are left out because the caller read bottom and top from them; the 15 points
    // between are tested.
    for (int k = 1; k < kSamples; ++k) {
        // Worked in 64 bits, since the offset does not fit in 32. For k = 8 it is 2147483647 after
        // truncation, giving host value -1.
        const int64_t value = int64_t(INT32_MIN) + int64_t(4294967295.0 * k / kSamples);
        const std::string text = GetValueText(index, int32_t(value));
        double shown = 0;
        if (!ParseShownNumber(text, shown))
            return false;
        const double expected = LinearNumber(value, bottom, top);
        // A shown number may be off by half its last digit: "-13.4" passes within 0.05 of the
        // line, "70" within 0.5. The small second term absorbs floating-point rounding.
        if (std::fabs(shown - expected) > 0.5 * ShownStep(text) + 1e-9 * std::fabs(top - bottom))
            return false;
    }
    return true;
}

// Chooses among three ways by what the control shows at both ends of its range: a step number if
// the texts are no numbers, a straight-line formula, or a search through the shown texts. It asks
// the plug-in for texts but sets nothing.
int32_t CPlugInInstance::HostValueFromNumber(int32_t index, double number, std::string& note) const
{
    note.clear();
    const SControlInfo info = GetControlInfo(index);
    // Tested first because a NaN fails both range comparisons further down and would slip through
    // them.
    if (!std::isfinite(number))
        throw CPlugHostError("value for control " + info.name + " is not a number");
    double bottom = 0, top = 0;
    // Both ends must show numbers, and different ones, or there would be no range to place the
    // number in.
    const bool shownAsNumbers = ParseShownNumber(GetValueText(index, INT32_MIN), bottom)
        && ParseShownNumber(GetValueText(index, INT32_MAX), top) && bottom != top;
    if (!shownAsNumbers) {
        // Texts such as "On" / "Off": the number is a step, counted from 0.
        if (info.steps < 2 || number != std::floor(number) || number < 0 || number > info.steps - 1)
            throw CPlugHostError("value " + FormatNumber(number) + " is not a step of control " + info.name + " (0.."
                + std::to_string(std::max(info.steps - 1, 0)) + ")");
        // Dividing by steps - 1 puts the last step at the top of the range. With 3 steps, 0 gives
        // INT32_MIN, 1 gives -0.5, truncated to 0, and 2 gives INT32_MAX.
        const double span = 4294967295.0 * number / double(info.steps - 1);
        return int32_t(std::trunc(-2147483648.0 + span));
    }
    // A control may show falling numbers, so bottom can be the larger end.
    if (number < std::min(bottom, top) || number > std::max(bottom, top))
        throw CPlugHostError("value " + FormatNumber(number) + " is outside the range of control " + info.name + " ("
            + FormatNumber(std::min(bottom, top)) + ".." + FormatNumber(std::max(bottom, top)) + ")");
    // A continuous control in a straight line takes the number itself; a stepped one takes the middle of a step.
    if (info.steps < 2 && IsShownLinear(index, bottom, top)) {
        // For a range of -60 to 0, the number -30 gives 0.5, which becomes host value 0 after
        // rounding.
        const double fraction = (number - bottom) / (top - bottom);
        // Rounded as plug-ins round (half up): a number a plug-in holds gives the host value it has.
        const double value = std::floor(double(INT32_MIN) + fraction * 4294967295.0 + 0.5);
        // The limits are applied while the value is still a double, as casting one outside the
        // int32_t range is undefined.
        return int32_t(std::min(std::max(value, double(INT32_MIN)), double(INT32_MAX)));
    }
    // The shown value grows (or falls) with the host value: search the host values whose text shows the number.
    const double sign = top > bottom ? 1.0 : -1.0;
    auto shown = [&](int64_t value) {
        double parsed = 0;
        ParseShownNumber(GetValueText(index, int32_t(value)), parsed);
        return sign * parsed;
    };
    // First host value whose shown number is at least (or above) a value.
    auto firstShowing = [&](double wanted, bool above) {
        int64_t low = INT32_MIN, high = INT32_MAX;
        while (low < high) {
            const int64_t middle = low + (high - low) / 2;
            const double value = shown(middle);
            if (above ? value > wanted : value >= wanted)
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    };
    // The shown value nearest the number, then the middle of the host values that show it
    // (or the end of the range when they reach it).
    const double target = sign * number;
    int64_t first = firstShowing(target, false);
    double nearest = shown(first);
    // The search gives the first shown number not below the target, so the one just under it may
    // be closer. If a control shows 0, 10, 20 and 13 is asked, the search finds 20 (7 away), and
    // 10 (3 away) is taken. A tie keeps the value found first.
    if (nearest != target && first > INT32_MIN && target - shown(first - 1) < nearest - target) {
        nearest = shown(first - 1);
        first = firstShowing(nearest, false);
    }
    int64_t last = firstShowing(nearest, true);
    // Normally last is the first host value past the run and steps back into it; if the run
    // reaches INT32_MAX nothing lies above and last stays.
    if (shown(last) > nearest)
        --last;
    // The middle of the run stays clear of its borders. If host values 100 to 200 show the number,
    // 150 is chosen.
    int64_t chosen = first + (last - first) / 2;
    if (first == INT32_MIN)
        chosen = INT32_MIN;
    else if (last == INT32_MAX)
        chosen = INT32_MAX;
    if (nearest != sign * number)
        note = "control " + info.name + " takes only the values it shows, so it was set to the nearest, "
            + GetValueText(index, int32_t(chosen)) + ", not " + FormatNumber(number);
    return int32_t(chosen);
}

std::string CPlugInInstance::SetControlFromNumber(int32_t index, double number)
{
    std::string note;
    // The conversion runs first and may throw, in which case the control is left as it was.
    SetControlValue(index, HostValueFromNumber(index, number, note));
    return note;
}

std::string CPlugInInstance::SetNamedControl(const std::string& name, double number)
{
    const int32_t index = FindControl(name);
    if (index == 0)
        throw CPlugHostError("unknown control name: " + name);
    return SetControlFromNumber(index, number);
}

void CPlugInInstance::AutomateControl(int32_t index, int32_t value)
{
    Call(m_module.Call(kFicSelSetControlValue, m_typeID, m_index, index, value),
        "setting control " + std::to_string(index));
}

std::vector<uint32_t> CPlugInInstance::GetChunkIDs() const
{
    int32_t count = 0;
    Call(m_module.Call(kFicSelGetNumChunks, m_typeID, m_index, &count), "asking the number of chunks");
    std::vector<uint32_t> ids;
    for (int32_t position = 1; position <= count; ++position) {
        uint32_t id = 0;
        Call(m_module.Call(kFicSelGetChunkIDByIndex, m_typeID, m_index, position, &id),
            "asking chunk " + std::to_string(position));
        ids.push_back(id);
    }
    return ids;
}

std::string CPlugInInstance::GetChunkName(uint32_t chunkID) const
{
    unsigned char text[kPlugInTextSize] = {};
    Call(m_module.Call(kFicSelGetChunkName, m_typeID, m_index, chunkID, text),
        "asking the name of chunk " + CPlugInDescription::FourCCText(chunkID));
    return CPlugInDescription::DecodeHostText(reinterpret_cast<const char*>(text), sizeof(text));
}

uint32_t CPlugInInstance::FindOwnChunkID() const
{
    for (uint32_t id : GetChunkIDs())
        if (id != kControlsChunkID && id != kMIDIChunkID)
            return id;
    return 0;
}

std::vector<unsigned char> CPlugInInstance::GetChunk(uint32_t chunkID) const
{
    int32_t size = 0;
    const std::string what = "chunk " + CPlugInDescription::FourCCText(chunkID);
    Call(m_module.Call(kFicSelGetChunkSize, m_typeID, m_index, chunkID, &size), "asking the size of " + what);
    // The size counts the header too, so anything smaller is refused, negative numbers included;
    // this comes before the size is used for an allocation.
    if (size < int32_t(sizeof(SFicPlugInChunk)) || size > kMaxChunkSize)
        throw CPlugHostError("the plug-in gave an impossible size " + std::to_string(size) + " for " + what);
    std::vector<unsigned char> chunk(size_t(size), 0);
    // Size and identifier are filled in before the call, so the plug-in receives a buffer that
    // already says how large it is and what is wanted.
    SFicPlugInChunk header{};
    header.fSize = size;
    header.fChunkID = chunkID;
    std::memcpy(chunk.data(), &header, sizeof(header));
    Call(m_module.Call(kFicSelGetChunk, m_typeID, m_index, chunkID, reinterpret_cast<SFicPlugInChunk*>(chunk.data())),
        "getting " + what);
    return chunk;
}

SFicPlugInChunk CPlugInInstance::CheckedHeader(const std::vector<unsigned char>& chunk)
{
    SFicPlugInChunk header{};
    if (chunk.size() < sizeof(header))
        throw CPlugHostError("state is shorter than a chunk header (" + std::to_string(chunk.size()) + " bytes)");
    std::memcpy(&header, chunk.data(), sizeof(header));
    // The sign is settled by the first test, before the cast to size_t could turn a negative size
    // into a huge one.
    if (header.fSize < int32_t(sizeof(header)) || size_t(header.fSize) != chunk.size())
        throw CPlugHostError("state size " + std::to_string(chunk.size()) + " does not match its header ("
            + std::to_string(header.fSize) + ")");
    return header;
}

void CPlugInInstance::SetChunk(const std::vector<unsigned char>& chunk)
{
    const SFicPlugInChunk header = CheckedHeader(chunk);
    // The plug-in gets a pointer it may write through, so it works on a copy and the caller's
    // bytes stay unchanged.
    std::vector<unsigned char> copy(chunk);
    Call(m_module.Call(
             kFicSelSetChunk, m_typeID, m_index, header.fChunkID, reinterpret_cast<SFicPlugInChunk*>(copy.data())),
        "restoring chunk " + CPlugInDescription::FourCCText(header.fChunkID));
}

void CPlugInInstance::RestoreState(const std::vector<unsigned char>& state, const std::string& path)
{
    const SFicPlugInChunk header = CheckedHeader(state);
    const std::vector<uint32_t> ids = GetChunkIDs();
    if (std::find(ids.begin(), ids.end(), header.fChunkID) == ids.end())
        throw CPlugHostError("the state in " + path + " is of chunk '" + CPlugInDescription::FourCCText(header.fChunkID)
            + "', which the plug-in does not have");
    // Kept to see whether the restore changes anything; it must be read before SetChunk.
    const std::vector<unsigned char> before = GetChunk(header.fChunkID);
    SetChunk(state);
    // A stop may cut the plug-in's reading short: the state was not read then, which is no ignoring of it.
    if (!CStopSignals::IsAsked() && GetChunk(header.fChunkID) == before && !CompareChunk(state))
        throw CPlugHostError("the plug-in ignored the state in " + path);
}

bool CPlugInInstance::CompareChunk(const std::vector<unsigned char>& chunk) const
{
    if (chunk.size() < sizeof(SFicPlugInChunk))
        throw CPlugHostError("chunk is shorter than its header");
    std::vector<unsigned char> copy(chunk);
    uint8_t equal = 0;
    Call(m_module.Call(kFicSelCompareChunk, m_typeID, m_index, reinterpret_cast<SFicPlugInChunk*>(copy.data()), &equal),
        "comparing a chunk");
    return equal != 0;
}

void CPlugInInstance::SetStreamFormat(int32_t sampleRate)
{
    Call(m_module.Call(kFicSelSetSampleRate, sampleRate), "setting the sample rate");
    // The plug-in's current format is read, its rate alone replaced, and the rest offered back as
    // it was.
    SFicPlugInStemInfo format{};
    Call(m_module.Call(kFicSelGetStemInfo, m_typeID, m_index, int16_t(0), int16_t(0), reinterpret_cast<char*>(&format)),
        "asking the stream format");
    format.fSampleRate = float(sampleRate);
    Call(m_module.Call(
             kFicSelAcceptStemInfo, m_typeID, m_index, int16_t(0), int16_t(0), reinterpret_cast<char*>(&format)),
        "offering the stream format at " + std::to_string(sampleRate) + " Hz");
}

void CPlugInInstance::ConnectPorts()
{
    // Ports that are already attached are kept, so a repeated call does not attach them twice.
    if (!m_inputs.empty() || !m_outputs.empty())
        return;
    CPlugInManagerHost& service = CPlugInManagerHost::Get();
    SGraphPlugIn graph;
    if (!m_graph || !service.GetPlugIn(m_graph, graph) || graph.workers.empty())
        throw CPlugHostError("the instance published no processing graph");
    SGraphWorker worker;
    if (!service.GetWorker(graph.workers.front(), worker) || !worker.described || !worker.callback)
        throw CPlugHostError("the instance's worker has no processing callback");
    m_callback = reinterpret_cast<PlugInProcessCallback>(worker.callback);
    m_dataBlock = worker.data.empty() ? nullptr : worker.data.front();
    // Looked up now, and kept current as the plug-in's data blocks change (a graph the plug-in removes takes its
    // data block with it): the render neither looks it up nor takes the manager's lock.
    service.UnwatchDataBuffer(&m_dataBuffer);
    if (m_dataBlock)
        service.WatchDataBuffer(m_dataBlock, &m_dataBuffer);

    auto collect = [&](const std::vector<void*>& ports, std::vector<std::unique_ptr<SPortConnection>>& out) {
        for (void* object : ports) {
            SGraphPort port;
            if (!service.GetPort(object, port) || port.number <= 0)
                throw CPlugHostError("the instance's graph names a port it never described");
            out.push_back(std::make_unique<SPortConnection>());
            out.back()->number = port.number;
        }
        // Render matches buffers to ports by place, so buffer 0 has to go to the lowest port
        // number, whatever order the graph lists them in.
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->number < b->number; });
    };
    collect(worker.inputs, m_inputs);
    collect(worker.outputs, m_outputs);

    for (const auto& port : m_inputs)
        Call(m_module.Call(
                 kFicSelAttachInput, m_typeID, m_index, port->number, reinterpret_cast<uintptr_t>(port->record)),
            "attaching input " + std::to_string(port->number));
    for (const auto& port : m_outputs)
        Call(m_module.Call(
                 kFicSelAttachOutput, m_typeID, m_index, port->number, reinterpret_cast<uintptr_t>(port->record)),
            "attaching output " + std::to_string(port->number));

    m_takesCallFrames = TakesCallFrameCount();
    // The buffers of the longest call, made before any render.
    const size_t callFrames = size_t(m_takesCallFrames ? kFicMaxFrameCount : kFixedCallFrames);
    for (const auto& port : m_inputs)
        port->scratch.assign(callFrames, 0.0f);
    for (const auto& port : m_outputs)
        port->scratch.assign(callFrames, 0.0f);
    m_fallback.assign(callFrames, 0.0f);
    // Two inputs and two outputs give 7 words: 3 leading ones, inputs in 3 and 4, outputs in 5 and
    // 6.
    m_record.assign(kRecordSlotsStart + m_inputs.size() + m_outputs.size(), 0);
    size_t slot = kRecordSlotsStart;
    for (const auto& port : m_inputs)
        m_record[slot++] = reinterpret_cast<uintptr_t>(&port->location);
    for (const auto& port : m_outputs)
        m_record[slot++] = reinterpret_cast<uintptr_t>(&port->location);
}

bool CPlugInInstance::TakesCallFrameCount() const
{
    int32_t size = 0;
    const uintptr_t* block = m_dataBlock ? CPlugInManagerHost::Get().GetDataBuffer(m_dataBlock, &size) : nullptr;
    // The size is checked before the flag word is read: 7 words, or 56 bytes with 8-byte pointers.
    // A missing or shorter block means fixed 32-frame calls.
    return block && size >= int32_t((kBlockSizeFlagWord + 1) * sizeof(uintptr_t)) && block[kBlockSizeFlagWord] != 0;
}

void CPlugInInstance::Render(
    const float* const* inputs, int32_t inputCount, float* const* outputs, int32_t outputCount, int32_t frames)
{
    if (!m_callback)
        throw CPlugHostError("the instance's ports are not connected");
    if (frames <= 0)
        return;
    const int32_t callFrames = m_takesCallFrames ? kFicMaxFrameCount : kFixedCallFrames;
    // A block of 100 frames for a fixed-size plug-in becomes calls of 32, 32, 32 and 4 frames, the
    // last starting at offset 96.
    for (int32_t offset = 0; offset < frames; offset += callFrames)
        RunCallback(inputs, inputCount, outputs, outputCount, offset, std::min(callFrames, frames - offset));
}

void CPlugInInstance::RunCallback(const float* const* inputs, int32_t inputCount, float* const* outputs,
    int32_t outputCount, int32_t offset, int32_t frames)
{
    // The plug-in may take a fixed number of frames per call: give it full, zero-padded buffers.
    // Counts and sizes are read once into locals: the stores to the ports would otherwise have the
    // compiler read them again for every port (the loops cost 8 instructions a frame at 32 frames).
    const size_t callFrames = size_t(m_takesCallFrames ? frames : kFixedCallFrames);
    const size_t count = size_t(frames);
    const size_t inputPorts = m_inputs.size();
    const size_t outputPorts = m_outputs.size();
    for (size_t i = 0; i < inputPorts; ++i) {
        SPortConnection& port = *m_inputs[i];
        float* const to = port.scratch.data();
        // A port beyond the caller's buffers, or one with a null buffer, is fed silence. Inputs
        // are copied to scratch before the callback, so the caller may pass the same buffer as
        // input and output.
        const float* const from = int32_t(i) < inputCount ? inputs[i] : nullptr;
        const size_t filled = from ? count : 0;
        if (from)
            std::memcpy(to, from + offset, sizeof(float) * count);
        // With 4 frames left in a 32-frame call, the other 28 are zeroed, so no samples of the
        // call before are heard again.
        if (filled < callFrames)
            std::memset(to + filled, 0, sizeof(float) * (callFrames - filled));
        port.location = to;
    }
    for (size_t j = 0; j < outputPorts; ++j) {
        SPortConnection& port = *m_outputs[j];
        // A whole call renders straight into the caller's buffer.
        float* const to = int32_t(j) < outputCount ? outputs[j] : nullptr;
        // In a short call the plug-in would write all 32 frames, past the end of the caller's
        // buffer, so such a call goes through scratch.
        if (count == callFrames && to) {
            port.location = to + offset;
            continue;
        }
        std::memset(port.scratch.data(), 0, sizeof(float) * callFrames);
        port.location = port.scratch.data();
    }
    float* const fallback = m_fallback.data();
    std::memset(fallback, 0, sizeof(float) * callFrames);

    // Loaded anew for each call because the manager may replace the buffer between calls; acquire
    // ordering makes what was written before a release store of the pointer visible here.
    m_record[2] = reinterpret_cast<uintptr_t>(m_dataBuffer.load(std::memory_order_acquire));
    SPlugInProcessContext context{};
    context.fallbackBuffer = fallback;
    context.frameCount = int32_t(callFrames);
    m_callback(m_record.data(), &context);

    // A negative count becomes 0 before the cast, which would otherwise make it enormous.
    const size_t copied = std::min(outputPorts, size_t(std::max(outputCount, 0)));
    for (size_t j = 0; j < copied; ++j) {
        float* const to = outputs[j] ? outputs[j] + offset : nullptr;
        // A plug-in that cannot run points its outputs at the fallback buffer.
        const float* const result = m_outputs[j]->location ? m_outputs[j]->location : fallback;
        // Output already rendered in place needs no copy. Otherwise just the frames asked for are
        // copied, without the padding, and memmove allows for overlapping buffers.
        if (to && result != to)
            std::memmove(to, result, sizeof(float) * count);
    }
}

void CPlugInInstance::Idle()
{
    // The event is all zeros and the plug-in's code is ignored, so an idle call never throws on a
    // refusal.
    EventRecord event{};
    m_module.Call(kFicSelDoIdleEvent, m_typeID, m_index, &event);
}

} // namespace PlugHost
