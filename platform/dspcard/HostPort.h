#pragma once
// Access to a DSP card's host-port register block. On a card these are plain
// memory accesses; here every access goes to the fake card that owns the block.
#include <cstdint>
#include <deque>
#include <vector>

// Register offsets of the host port (8-bit registers in the high byte lane).
enum : int
{
    kHostPortInterruptControl = 3,
    kHostPortCommandVector = 7,
    kHostPortInterruptStatus = 11,
    kHostPortInterruptVector = 15,
    kHostPortData32 = 16, // the 32-bit data register of Onyx-type ports
    kHostPortTxHigh = 23,
    kHostPortTxMiddle = 27,
    kHostPortTxLow = 31,
    kHostPortSize = 32
};

uint8_t HostPortRead8(volatile uint8_t* block, int offset);
void HostPortWrite8(volatile uint8_t* block, int offset, uint8_t value);
uint32_t HostPortRead32(volatile uint8_t* block, int offset);
void HostPortWrite32(volatile uint8_t* block, int offset, uint32_t value);

// A fake card with one host port. Status: bit 0 receive data full while words are queued, bits 1 and 2
// transmit empty / ready unless the transmitter is stuck. The command vector reads with bit 7 (and, for
// Onyx ports, bit 0) set while a command is stuck pending.
class CFakeHostPort
{
public:
    CFakeHostPort();
    ~CFakeHostPort();
    CFakeHostPort(const CFakeHostPort&) = delete;
    CFakeHostPort& operator=(const CFakeHostPort&) = delete;

    // The register block to hand to the code under test.
    volatile uint8_t* Block() { return m_registers; }
    // Words the card will send back, in order.
    void QueueWords(const std::vector<int32_t>& words);
    // A transmitter that never gets ready, a command that never clears.
    void SetTransmitterStuck(bool stuck) { m_transmitterStuck = stuck; }
    void SetCommandStuck(bool stuck) { m_commandStuck = stuck; }
    // Onyx status layout: bit 1 write ready, bit 2 read ready (words queued).
    void SetOnyxLayout(bool onyx) { m_onyx = onyx; }

    // 24-bit words written to the port, in order.
    std::vector<int32_t> written;
    // Bytes written to the command vector, in order.
    std::vector<uint8_t> commands;
    // Register reads and writes so far.
    long accesses = 0;

    uint8_t Read8(int offset);
    void Write8(int offset, uint8_t value);
    uint32_t Read32(int offset);
    void Write32(int offset, uint32_t value);

private:
    uint8_t m_registers[kHostPortSize];
    std::deque<int32_t> m_queued;
    uint32_t m_partialWord;
    bool m_transmitterStuck;
    bool m_commandStuck;
    bool m_onyx;
};
