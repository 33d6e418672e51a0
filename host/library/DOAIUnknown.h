#pragma once
// The component-object faces shared by the DSP group, type and process.
#include <cstdint>
#include <cstring>

namespace DOA {

// A 16-byte interface identifier, compared byte by byte.
struct InterfaceID
{
    uint8_t bytes[16];

    bool operator==(const InterfaceID& other) const { return std::memcmp(bytes, other.bytes, 16) == 0; }
    bool operator!=(const InterfaceID& other) const { return !(*this == other); }
};

// Result of a query for an interface the object does not have.
constexpr int32_t kNoInterface = int32_t(0x80004002u);

// The IUnknown identifier 00000000-0000-0000-C000-000000000046.
extern const InterfaceID kIID_IUnknown;

// Query, add a reference, release: what the host holds objects through.
class IUnknown
{
public:
    // Answers the interface for id in out (null and kNoInterface when there is none).
    virtual int32_t QueryInterface(const InterfaceID& id, void** out) = 0;
    // Adds a reference; returns the new count.
    virtual int32_t AddRef() = 0;
    // Drops a reference; returns the new count (0 when the object is gone).
    virtual int32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

// The inner unknown that owns the reference count.
class INondelegatingUnknown
{
public:
    // Answers the interface for id in out.
    virtual int32_t NondelegatingQueryInterface(const InterfaceID& id, void** out) = 0;
    // Adds a reference; returns the new count.
    virtual int32_t NondelegatingAddRef() = 0;
    // Drops a reference, deleting the object at zero; returns the new count.
    virtual int32_t NondelegatingRelease() = 0;

protected:
    ~INondelegatingUnknown() = default;
};

} // namespace DOA
