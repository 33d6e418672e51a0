/*
 * Turns control changes written as text into events for the MIDI framework. Parse checks every
 * range and is the place where bad text is refused; QueueControlChange packs the result without
 * checking it again. The constructor binds the framework's two functions together or not at all.
 * Without them queuing does nothing and the node count is 0, so RequireInputNode is what turns a
 * missing receiver into an error.
 */
#include "platform/host/CHostMIDI.h"

#include "platform/corefoundation/CoreFoundation.h"
#include "platform/host/CPlugHostError.h"
#include "platform/host/midi/HostMIDIService.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace PlugHost {

namespace {

void* MIDISymbol(CFBundleRef bundle, const char* name)
{
    CFStringRef symbol = CFStringCreateWithCString(kCFAllocatorDefault, name, kCFStringEncodingUTF8);
    void* address = CFBundleGetFunctionPointerForName(bundle, symbol);
    CFRelease(symbol);
    return address;
}

// A whole number from low to high; false for anything else.
bool ParseWhole(const std::string& text, long low, long high, long& out)
{
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text.c_str(), &end, 10);
    // The end pointer refuses trailing text such as "12x", and errno refuses numbers too large for
    // a long, which strtol clamps instead of failing. The out value is written even when the
    // answer is false.
    return !text.empty() && *end == 0 && errno == 0 && out >= low && out <= high;
}

} // namespace

CHostMIDI::CHostMIDI()
{
    CFStringRef identifier
        = CFStringCreateWithCString(kCFAllocatorDefault, kHostMIDIFrameworkID, kCFStringEncodingUTF8);
    CFBundleRef bundle = CFBundleGetBundleWithIdentifier(identifier);
    CFRelease(identifier);
    if (!bundle)
        return;
    auto queue = reinterpret_cast<StandInMIDIQueueProc>(MIDISymbol(bundle, "StandInMIDIQueue"));
    auto nodes = reinterpret_cast<StandInMIDIInputNodesProc>(MIDISymbol(bundle, "StandInMIDIInputNodes"));
    if (queue && nodes) {
        m_queue = queue;
        m_inputNodes = nodes;
    }
}

void CHostMIDI::QueueControlChange(const SMIDIControlChange& change, int32_t offset) const
{
    if (!m_queue)
        return;
    // Bytes 0 to 3 hold the offset and 4 to 7 the data size, both in the machine's byte order; the
    // three MIDI bytes follow from 8 and the rest stays zero.
    unsigned char event[16] = {};
    const int32_t size = 3;
    std::memcpy(event, &offset, sizeof offset);
    std::memcpy(event + 4, &size, sizeof size);
    // The status byte counts channels from 0: channel 1 gives 0xB0, channel 16 gives 0xBF.
    event[8] = static_cast<unsigned char>(0xB0 + change.channel - 1);
    event[9] = static_cast<unsigned char>(change.number);
    event[10] = static_cast<unsigned char>(change.value);
    m_queue(event);
}

int32_t CHostMIDI::GetInputNodeCount() const
{
    return m_inputNodes ? m_inputNodes(nullptr, 0) : 0;
}

void CHostMIDI::RequireInputNode() const
{
    if (!IsAvailable() || GetInputNodeCount() == 0)
        throw CPlugHostError("the plug-in takes no MIDI input here, so --midi-cc cannot be sent");
}

SMIDIControlChange CHostMIDI::Parse(const std::string& text)
{
    const size_t at = text.find('@');
    const size_t first = text.find(':');
    const size_t second = first == std::string::npos ? std::string::npos : text.find(':', first + 1);
    long channel = 0, number = 0, value = 0, frame = 0;
    const std::string form = " (CH:NUM:VALUE@FRAME, channel 1-16, controller and value 0-127, frame from 0)";
    // "1:7:100@4410" has its colons at 1 and 3 and the @ at 7, which gives the pieces 1, 7, 100
    // and 4410. The test of second against at must come before the substr calls, or the length of
    // the value piece would wrap around. A further colon or @ lands inside a piece and fails there
    // as no number.
    if (at == std::string::npos || second == std::string::npos || second > at
        || !ParseWhole(text.substr(0, first), 1, 16, channel)
        || !ParseWhole(text.substr(first + 1, second - first - 1), 0, 127, number)
        || !ParseWhole(text.substr(second + 1, at - second - 1), 0, 127, value)
        || !ParseWhole(text.substr(at + 1), 0, 0x7fffffffL, frame))
        throw CPlugHostError("bad --midi-cc " + text + form);
    SMIDIControlChange change;
    change.channel = int32_t(channel);
    change.number = int32_t(number);
    change.value = int32_t(value);
    change.frame = frame;
    change.text = text;
    return change;
}

} // namespace PlugHost
