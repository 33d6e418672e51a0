#pragma once
// Paces the host's meter queries: fresh values at most once per two ticks
// (and, for native instances, only after a rendered block), the peak held
// between requesters and clips latched until cleared.
#include <cstdint>
#include <string>
#include <vector>

class CProcess;
class CEffectProcess;

// One meter.
struct SMeterRecord
{
    std::string name; // shown name
    uint8_t kind = 0; // meter kind
    uint8_t attribute = 0; // attribute byte
    int32_t held = 0; // value held since the last read
    uint8_t requester = 0; // tag of the last requester
    uint8_t clip = 0; // clip flag
};

class CMeterPoller
{
public:
    // Nothing bound, no records.
    CMeterPoller();
    ~CMeterPoller();

    // Keeps the instance; the mode is its type's processing kind.
    void Bind(CEffectProcess* instance);
    // Reads, holds or resets meter values (index -1: all meters; else a 1-based index).
    void Poll(uint8_t tag, int32_t* values, uint8_t* clips, int32_t index, int32_t* out, bool reset);
    // Records whose kind is the low byte of kind.
    int32_t CountOfKind(int32_t kind) const;
    // 1-based index of the n-th record of that kind; 0 when none.
    int32_t IndexOfKind(int32_t kind, int32_t n) const;
    // The record at a 1-based index, or null.
    const SMeterRecord* GetRecord(int32_t index) const;
    int32_t GetCount() const { return int32_t(m_records.size()); }

private:
    int32_t m_lastPoll;
    CEffectProcess* m_instance;
    int32_t m_mode;
    std::vector<SMeterRecord> m_records;
};
