#pragma once

#include <cstdint>

namespace Morvik {
namespace Serialization {

// The kind, size and byte block of one value cell, shared by the in-memory
// and the incremental cells (which add the nested object of kind 0 on top).
// Fixed-size kinds hold their bytes in host order, texts with their NUL; a
// null text or an empty block is held as no block.
class CValueBytes
{
public:
    // Kind none; a zero-filled block of size bytes when size is not 0.
    explicit CValueBytes(int size);
    // Frees the block.
    ~CValueBytes();

    CValueBytes(const CValueBytes&) = delete;
    CValueBytes& operator=(const CValueBytes&) = delete;

    // Frees the block: no block, size 0; the kind stays.
    void Release();
    // Holds a copy of size bytes (no block for null or size 0) as kind.
    void Store(int kind, const void* bytes, int size);
    // Takes over an array-new block of size bytes (null or size 0: no block) as kind.
    void Adopt(int kind, char* block, int size);
    // Kind 0 with the non-zero size marker of a held nested object, no block.
    void MarkObject();

    // Getters: false, nothing delivered, unless the kind matches (and for the
    // fixed-size kinds a block of their size is held).
    bool GetBool(bool& value) const;
    bool GetInt(int& value) const;
    bool GetFloat(float& value) const;
    bool GetDouble(double& value) const;
    // A new array (array delete) with a copy of the text, or null for a null text.
    bool GetString(char*& text) const;
    // A new array (array delete) with a copy of the block and its size, or null and 0.
    bool GetData(void*& block, int& size) const;

    // Same kind and value (NaN on either side equal for float and double).
    bool IsEqual(const bool& value) const;
    bool IsEqual(const int& value) const;
    bool IsEqual(const float& value) const;
    bool IsEqual(const double& value) const;
    // Same text; a null text equals no block.
    bool IsEqual(const char* text) const;
    // Same bytes; a null or empty block equals no block.
    bool IsEqual(const void* block, int size) const;

    // The kind code (EValueKind).
    int GetKind() const { return m_kind; }
    // The block size, or the object marker.
    int GetSize() const { return m_size; }
    // The block, or null.
    const char* GetBlock() const { return m_block; }

private:
    // True when the kind matches and a block of exactly size bytes is held.
    bool HasFixed(int kind, int size) const;

    int32_t m_size;
    int32_t m_kind;
    // m_small or an array-new block.
    char* m_block;
    // Numbers and short texts, held without an allocation: a snapshot holds tens of thousands.
    char m_small[16];
};

// The block size of a fixed-size kind (bool 1, int 4, float 4, double 8), else 0.
int FixedSizeOfKind(int kind);

} // namespace Serialization
} // namespace Morvik
