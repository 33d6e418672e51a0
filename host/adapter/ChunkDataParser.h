#pragma once
// The tagged-value format of the library's own chunks: a magic word, then
// named doubles, floats, longs and shorts, each aligned to 4 bytes, big-endian.
#include <cstdint>
#include <string>
#include <vector>

struct SFicPlugInChunk;

class ChunkDataParser
{
public:
    // Value kinds.
    enum
    {
        kFloat = 1,
        kLong = 2,
        kDouble = 3,
        kShort = 4
    };

    // Empty, version -1.
    ChunkDataParser();
    virtual ~ChunkDataParser();

    // Forgets every value; version -1.
    void Clear();
    // Appends a long value.
    void AddLong(const char* name, int32_t value);
    // Appends a double value.
    void AddDouble(const char* name, double value);
    // Index of a name, searching on from the last hit; -1 when absent.
    int32_t FindIndex(const char* name);
    // The long stored under the name; false when absent or of another kind.
    bool GetLong(const char* name, int32_t* out);
    // The double stored under the name; false when absent or of another kind.
    bool GetDouble(const char* name, double* out);
    // Bytes of the data area the values need.
    int32_t GetDataSize() const;
    // Writes the size field and the data area (the caller's chunk holds GetDataSize() + 56 bytes).
    int32_t Write(SFicPlugInChunk* chunk) const;
    // Reads a chunk, never past its size field; a malformed entry ends the reading. False, with nothing kept,
    // for a chunk of more bytes or entries than the limits let it have (Limits::kTaggedChunkBytes and
    // kTaggedChunkEntries); one of too many bytes is not read at all.
    bool Parse(const SFicPlugInChunk* chunk);
    // Number of values.
    int32_t GetCount() const { return int32_t(m_names.size()); }
    // The header's version after Parse; -1 after Clear.
    int32_t GetVersion() const { return m_version; }

private:
    bool Get(const char* name, int32_t kind, uint64_t* cell);

    int32_t m_lastFound;
    int32_t m_version;
    std::vector<std::string> m_names;
    std::vector<uint64_t> m_values;
    std::vector<int32_t> m_kinds;
};
