#pragma once
// A named node of an instance in the host's MIDI system, registered in a
// slot of its manager's rows.
#include "platform/hostsdk/HostErrorCodes.h"
#include <cstdint>
#include <string>

class CEffectMIDIManager;

class CEffectMIDIAbstractNode
{
public:
    // The slot of a node that is not registered.
    static constexpr int32_t kUnregistered = 256;
    // Every refusal of the node layer.
    static constexpr int32_t kRefused = HostError::kMIDIRefused;

    CEffectMIDIAbstractNode(CEffectMIDIManager* manager, const char* name);
    virtual ~CEffectMIDIAbstractNode();

    // Closes the node on the host and frees its place.
    virtual int32_t Close() = 0;
    // Keeps the base name; the host shows it followed by a space and the instance number.
    virtual int32_t SetName(const std::string& name) = 0;
    // Takes a place in the manager's row.
    virtual int32_t Register() = 0;
    // Creates the node on the host.
    virtual int32_t CreateOnHost(int32_t flags, const char* name) = 0;

    const char* GetName() const { return m_name.c_str(); }
    int32_t GetSlot() const { return m_slot; }
    bool IsOpen() const { return m_open; }

protected:
    // The base name, a space and the manager's instance number.
    std::string DisplayName() const;
    // Registers, creates on the host, marks open and names the node; the first failure's result, else 0.
    int32_t OpenOnHost(int32_t flags);

    std::string m_name;
    int32_t m_slot;
    int32_t m_flags;
    bool m_open;
    CEffectMIDIManager* m_manager;
};
