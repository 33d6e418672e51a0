/*
 * Stands in for a DSP card's host port in memory. The free functions look up the card registered
 * under the block's address and forward the access; a block with no card reads as 0 and swallows
 * writes. Queued words flow out through three byte registers or one 32-bit register, and written
 * words are collected the same two ways.
 */
#include "platform/dspcard/HostPort.h"

#include <cstring>
#include <map>

namespace {

std::map<volatile uint8_t*, CFakeHostPort*>& Cards()
{
    // Built on first call, so a card constructed during static initialization still finds a usable
    // map.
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

CFakeHostPort::CFakeHostPort() : m_partialWord(0), m_transmitterStuck(false), m_commandStuck(false), m_onyx(false)
{
    std::memset(m_registers, 0, sizeof m_registers);
    // The register array's address is the key, so it must stay put for the card's lifetime; the
    // deleted copy operations help ensure that.
    Cards()[m_registers] = this;
}

CFakeHostPort::~CFakeHostPort()
{
    Cards().erase(m_registers);
}

void CFakeHostPort::QueueWords(const std::vector<int32_t>& words)
{
    m_queued.insert(m_queued.end(), words.begin(), words.end());
}

uint8_t CFakeHostPort::Read8(int offset)
{
    ++accesses;
    switch (offset) {
    case kHostPortInterruptStatus:
        if (m_onyx)
            return uint8_t((m_queued.empty() ? 0 : 0x04) | (m_transmitterStuck ? 0 : 0x02));
        return uint8_t((m_queued.empty() ? 0 : 0x01) | (m_transmitterStuck ? 0 : 0x06));
    case kHostPortCommandVector: return m_commandStuck ? 0x81 : 0;
    case kHostPortTxHigh: return m_queued.empty() ? 0 : uint8_t(m_queued.front() >> 16);
    case kHostPortTxMiddle: return m_queued.empty() ? 0 : uint8_t(m_queued.front() >> 8);
    // Reading the low byte consumes the word, so high and middle must be read first: 0x123456
    // yields 0x12, 0x34, then 0x56.
    case kHostPortTxLow: {
        if (m_queued.empty())
            return 0;
        const uint8_t low = uint8_t(m_queued.front());
        m_queued.pop_front();
        return low;
    }
    default: return offset >= 0 && offset < kHostPortSize ? m_registers[offset] : 0;
    }
}

void CFakeHostPort::Write8(int offset, uint8_t value)
{
    ++accesses;
    switch (offset) {
    case kHostPortCommandVector: commands.push_back(value); break;
    // The high byte starts a new word, dropping any unfinished one; middle is merged in and low
    // completes it, so low must come last.
    case kHostPortTxHigh: m_partialWord = uint32_t(value) << 16; break;
    case kHostPortTxMiddle: m_partialWord |= uint32_t(value) << 8; break;
    case kHostPortTxLow:
        written.push_back(int32_t(m_partialWord | value));
        m_partialWord = 0;
        break;
    default:
        if (offset >= 0 && offset < kHostPortSize)
            m_registers[offset] = value;
    }
}

uint32_t CFakeHostPort::Read32(int offset)
{
    ++accesses;
    if (offset == kHostPortData32) {
        if (m_queued.empty())
            return 0;
        // Masking strips the sign extension: a queued -1 reads as 0xFFFFFF.
        const uint32_t word = uint32_t(m_queued.front()) & 0xFFFFFF;
        m_queued.pop_front();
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
