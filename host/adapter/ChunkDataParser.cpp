/*
 * Holds named values in three parallel vectors (name, 64-bit cell, kind) and converts them to and
 * from the tagged big-endian bytes of a chunk. The Add methods append, Write lays the entries out
 * in that order, and Parse clears everything and then rebuilds the vectors from a chunk. The
 * getters find a name through FindIndex, which remembers its last hit, so even a lookup changes
 * the object's state. GetDataSize and Write must agree on the layout, since Write clears and fills
 * exactly that many bytes.
 */
#include "host/adapter/ChunkDataParser.h"

#include "framework/foundation/core/Limits.h"
#include "platform/hostsdk/FicPlugIn.h"

#include <cstring>

namespace {

constexpr int32_t kMaxName = Morvik::Limits::kTaggedChunkNameBytes;

int32_t Align4(int32_t n)
{
    // Rounds up to a multiple of 4: 9 becomes 12 and 8 stays 8.
    return (n + 3) & ~3;
}

void PutBigEndian(unsigned char* p, uint64_t value, int bytes)
{
    // Filled from the last byte backwards, so the lowest byte ends up last: 3 in four bytes is 0,
    // 0, 0, 3.
    for (int i = bytes - 1; i >= 0; --i) {
        p[i] = static_cast<unsigned char>(value & 0xff);
        value >>= 8;
    }
}

uint64_t GetBigEndian(const unsigned char* p, int bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | p[i];
    return value;
}

} // namespace

ChunkDataParser::ChunkDataParser() : m_lastFound(-1), m_version(-1)
{
}

ChunkDataParser::~ChunkDataParser() = default;

void ChunkDataParser::Clear()
{
    m_lastFound = -1;
    m_version = -1;
    m_names.clear();
    m_values.clear();
    m_kinds.clear();
}

void ChunkDataParser::AddLong(const char* name, int32_t value)
{
    m_names.emplace_back(name ? name : "");
    // Going through uint32_t keeps the upper half of the cell zero; -2 is stored as 0xfffffffe
    // instead of being sign-extended to 64 bits.
    m_values.push_back(uint64_t(uint32_t(value)));
    m_kinds.push_back(kLong);
}

void ChunkDataParser::AddDouble(const char* name, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    m_names.emplace_back(name ? name : "");
    m_values.push_back(bits);
    m_kinds.push_back(kDouble);
}

int32_t ChunkDataParser::FindIndex(const char* name)
{
    const int32_t count = GetCount();
    if (!name || count == 0)
        return -1;
    // After a hit on the last entry the search starts over at 0. With x, y, x, z and the last hit
    // at 2, looking for y tests z first, then wraps to 0 and finds it at 1. A miss leaves the last
    // hit as it was.
    const int32_t start = (m_lastFound < 0 || m_lastFound >= count - 1) ? 0 : m_lastFound + 1;
    for (int32_t i = start; i < count; ++i) {
        if (m_names[size_t(i)] == name) {
            m_lastFound = i;
            return i;
        }
    }
    for (int32_t i = 0; i < start && i <= m_lastFound; ++i) {
        if (m_names[size_t(i)] == name) {
            m_lastFound = i;
            return i;
        }
    }
    return -1;
}

// Only the entry FindIndex returns has its kind checked, so a name stored twice with different
// kinds can fail here. The last hit has moved even then, and the cell is left untouched.
bool ChunkDataParser::Get(const char* name, int32_t kind, uint64_t* cell)
{
    const int32_t index = FindIndex(name);
    if (index < 0 || (!m_kinds.empty() && m_kinds[size_t(index)] != kind))
        return false;
    *cell = m_values[size_t(index)];
    return true;
}

bool ChunkDataParser::GetLong(const char* name, int32_t* out)
{
    uint64_t cell = 0;
    if (!Get(name, kLong, &cell))
        return false;
    // A null out turns the call into a test for presence and kind.
    if (out)
        *out = int32_t(uint32_t(cell));
    return true;
}

bool ChunkDataParser::GetDouble(const char* name, double* out)
{
    uint64_t cell = 0;
    if (!Get(name, kDouble, &cell))
        return false;
    if (out)
        std::memcpy(out, &cell, sizeof(double));
    return true;
}

int32_t ChunkDataParser::GetDataSize() const
{
    // Starts with the 4 magic bytes; the 3 added to each name is its two tag bytes and the NUL. A
    // double "gain" and a long "step" need 4 + (8 + 8) + (8 + 4) = 32 bytes.
    int32_t size = 4;
    for (size_t i = 0; i < m_names.size(); ++i)
        size += Align4(int32_t(m_names[i].size()) + 3) + (m_kinds[i] == kDouble ? 8 : 4);
    return size;
}

int32_t ChunkDataParser::Write(SFicPlugInChunk* chunk) const
{
    const int32_t size = GetDataSize();
    chunk->fSize = size + kFicChunkHeaderSize;
    unsigned char* data = FicChunkData(chunk);
    // Clearing first makes the alignment gaps and the unused half of a short's slot zero, whatever
    // the caller's buffer held.
    std::memset(data, 0, size_t(size));
    std::memset(data, 1, 4);
    int32_t offset = 4;
    // Indexed by the kind values, which start at 1, so the order must follow the enum and entry 0
    // is a filler.
    static const char* const kTags[] = {"", "f_", "l_", "d_", "s_"};
    for (size_t i = 0; i < m_names.size(); ++i) {
        std::memcpy(data + offset, kTags[m_kinds[i]], 2);
        std::memcpy(data + offset + 2, m_names[i].c_str(), m_names[i].size() + 1);
        offset = Align4(offset + 2 + int32_t(m_names[i].size()) + 1);
        switch (m_kinds[i]) {
        case kDouble:
            PutBigEndian(data + offset, m_values[i], 8);
            offset += 8;
            break;
        case kShort:
            PutBigEndian(data + offset, m_values[i] & 0xffff, 2);
            offset += 4;
            break;
        default:
            PutBigEndian(data + offset, m_values[i] & 0xffffffffu, 4);
            offset += 4;
            break;
        }
    }
    return 0;
}

bool ChunkDataParser::Parse(const SFicPlugInChunk* chunk)
{
    Clear();
    if (!chunk)
        return true;
    const int32_t length = chunk->fSize - kFicChunkHeaderSize;
    // A size field below the header size gives a negative length, which passes this test and then
    // skips both the magic comparison and the loop, so no values are read.
    if (length > Morvik::Limits::kTaggedChunkBytes)
        return false;
    m_version = chunk->fVersion;
    const unsigned char* data = reinterpret_cast<const unsigned char*>(chunk) + kFicChunkHeaderSize;
    if (length > 3 && std::memcmp(data, "\1\1\1\1", 4) != 0)
        return true;
    int32_t offset = 4;
    while (length > 4 && offset < length) {
        // Tag, name and NUL must lie inside the data area; so must the value.
        if (length - offset < 3)
            return true;
        const char letter = char(data[offset]);
        const int32_t nameStart = offset + 2;
        int32_t end = nameStart;
        // The bound is tested before the byte is read. The scan also stops at the name limit,
        // where a NUL must follow: a name of exactly kMaxName bytes is accepted, a longer one ends
        // the reading.
        while (end < length && end - nameStart < kMaxName && data[end] != 0)
            ++end;
        if (end >= length || data[end] != 0)
            return true;
        const std::string name(reinterpret_cast<const char*>(data + nameStart), size_t(end - nameStart));
        offset = Align4(end + 1);
        // Width is what must lie inside the data, advance the slot it occupies. They differ for a
        // short: with 10 data bytes and the value at offset 8, its two bytes fit and the missing
        // padding does no harm.
        int32_t kind = 0, width = 0, advance = 0;
        switch (letter) {
        case 'd':
            kind = kDouble;
            width = 8;
            advance = 8;
            break;
        case 'f':
            kind = kFloat;
            width = 4;
            advance = 4;
            break;
        case 'l':
            kind = kLong;
            width = 4;
            advance = 4;
            break;
        case 's':
            kind = kShort;
            width = 2;
            advance = 4;
            break;
        default: return true; // an unknown tag has no known width: stop with what was read
        }
        if (offset > length - width)
            return true;
        // Tested before the entry is added, so exactly the limit is accepted; one more discards
        // all entries and resets the version too.
        if (GetCount() == Morvik::Limits::kTaggedChunkEntries) {
            Clear();
            return false;
        }
        uint64_t value = GetBigEndian(data + offset, width);
        offset += advance;
        m_names.push_back(name);
        m_values.push_back(value);
        m_kinds.push_back(kind);
        if (offset >= length)
            break;
    }
    return true;
}
