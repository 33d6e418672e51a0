#include "platform/dspcard/HostPort.h"

#include <cstring>
#include <map>

namespace {

std::map<volatile uint8_t*, CFakeHostPort*>& Cards()
{
    static std::map<volatile uint8_t*, CFakeHostPort*> cards;
    return cards;
}

CFakeHostPort* CardOf(volatile uint8_t* block)
{
    auto found = Cards().find(block);
    return found == Cards().end() ? nullptr : found->second;
}

} // namespace

uint8_t HostPortRead8(volatile uint8_t* block, int offset)
{
    CFakeHostPort* card = CardOf(block);
    return card ? card->Read8(offset) : 0;
}

void HostPortWrite8(volatile uint8_t* block, int offset, uint8_t value)
{
    if (CFakeHostPort* card = CardOf(block))
        card->Write8(offset, value);
}

uint32_t HostPortRead32(volatile uint8_t* block, int offset)
{
    CFakeHostPort* card = CardOf(block);
    return card ? card->Read32(offset) : 0;
}

void HostPortWrite32(volatile uint8_t* block, int offset, uint32_t value)
{
    if (CFakeHostPort* card = CardOf(block))
        card->Write32(offset, value);
}

CFakeHostPort::CFakeHostPort() : mPartialWord(0), mTransmitterStuck(false), mCommandStuck(false), mOnyx(false)
{
    std::memset(mRegisters, 0, sizeof mRegisters);
    Cards()[mRegisters] = this;
}

CFakeHostPort::~CFakeHostPort()
{
    Cards().erase(mRegisters);
}

void CFakeHostPort::QueueWords(const std::vector<int32_t>& words)
{
    mQueued.insert(mQueued.end(), words.begin(), words.end());
}

uint8_t CFakeHostPort::Read8(int offset)
{
    ++accesses;
    switch (offset) {
    case kHostPortInterruptStatus:
        if (mOnyx)
            return uint8_t((mQueued.empty() ? 0 : 0x04) | (mTransmitterStuck ? 0 : 0x02));
        return uint8_t((mQueued.empty() ? 0 : 0x01) | (mTransmitterStuck ? 0 : 0x06));
    case kHostPortCommandVector: return mCommandStuck ? 0x81 : 0;
    case kHostPortTxHigh: return mQueued.empty() ? 0 : uint8_t(mQueued.front() >> 16);
    case kHostPortTxMiddle: return mQueued.empty() ? 0 : uint8_t(mQueued.front() >> 8);
    case kHostPortTxLow: {
        if (mQueued.empty())
            return 0;
        const uint8_t low = uint8_t(mQueued.front());
        mQueued.pop_front();
        return low;
    }
    default: return offset >= 0 && offset < kHostPortSize ? mRegisters[offset] : 0;
    }
}

void CFakeHostPort::Write8(int offset, uint8_t value)
{
    ++accesses;
    switch (offset) {
    case kHostPortCommandVector: commands.push_back(value); break;
    case kHostPortTxHigh: mPartialWord = uint32_t(value) << 16; break;
    case kHostPortTxMiddle: mPartialWord |= uint32_t(value) << 8; break;
    case kHostPortTxLow:
        written.push_back(int32_t(mPartialWord | value));
        mPartialWord = 0;
        break;
    default:
        if (offset >= 0 && offset < kHostPortSize)
            mRegisters[offset] = value;
    }
}

uint32_t CFakeHostPort::Read32(int offset)
{
    ++accesses;
    if (offset == kHostPortData32) {
        if (mQueued.empty())
            return 0;
        const uint32_t word = uint32_t(mQueued.front()) & 0xFFFFFF;
        mQueued.pop_front();
        return word;
    }
    return 0;
}

void CFakeHostPort::Write32(int offset, uint32_t value)
{
    ++accesses;
    if (offset == kHostPortData32)
        written.push_back(int32_t(value & 0xFFFFFF));
}
