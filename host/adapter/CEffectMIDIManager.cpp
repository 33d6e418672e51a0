/*
 * Connects an instance to the host's MIDI interface and tracks its nodes by slot. Connect sets
 * interface and version together and Reset clears both, so nodes use a nonzero version as proof of
 * an interface. The rows do not own their nodes, but each node calls Forget from its destructor,
 * so the manager must outlive them.
 */
#include "host/adapter/CEffectMIDIManager.h"

#include "host/adapter/CEffectMIDIAbstractNode.h"
#include "host/adapter/CHostMIDIInterface.h"
#include "platform/hostsdk/HostErrorCodes.h"

#include <string>

namespace {

constexpr int32_t kRefused = HostError::kMIDIRefused;

int32_t TakeSlot(CEffectMIDIAbstractNode** row, CEffectMIDIAbstractNode* node)
{
    for (int32_t slot = 0; slot < CEffectMIDIManager::kSlots; ++slot) {
        if (!row[slot]) {
            row[slot] = node;
            return slot;
        }
    }
    // With all 16 places taken, -1 tells Register to refuse the node.
    return -1;
}

} // namespace

CEffectMIDIManager::CEffectMIDIManager()
    : m_interface(nullptr), m_version(0), m_instanceNumber(0), m_inputs(), m_outputs()
{
}

CEffectMIDIManager::~CEffectMIDIManager()
{
    if (m_interface) {
        m_interface->Close();
        delete m_interface;
    }
}

int32_t CEffectMIDIManager::Connect(int32_t instanceNumber, int32_t highestVersion)
{
    m_instanceNumber = instanceNumber;
    HostMIDIOpener opener = GetHostMIDIOpener();
    // A second Connect is refused while an interface is held, though the new instance number is
    // already stored by then.
    if (!opener || m_interface)
        return kRefused;
    // With highestVersion 7 the order is 7, 6, down to 1, and the first version that opens is
    // kept.
    for (int32_t version = highestVersion; version >= 1; --version) {
        if (CHostMIDIInterface* host = opener(version, instanceNumber)) {
            m_interface = host;
            m_version = version;
            return 0;
        }
    }
    return kRefused;
}

int16_t CEffectMIDIManager::Close()
{
    // The pointer and version stay set after closing; Reset is what drops them.
    return m_interface ? m_interface->Close() : 0;
}

void CEffectMIDIManager::Reset()
{
    delete m_interface;
    m_interface = nullptr;
    m_version = 0;
    for (int32_t slot = 0; slot < kSlots; ++slot)
        m_inputs[slot] = m_outputs[slot] = nullptr;
}

void CEffectMIDIManager::SetInstanceID(int32_t number)
{
    m_instanceNumber = number;
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        // SetName rebuilds the shown name from the base name and the new number, so "In 2" becomes
        // "In 5".
        if (m_inputs[slot])
            m_inputs[slot]->SetName(std::string(m_inputs[slot]->GetName()));
        if (m_outputs[slot])
            m_outputs[slot]->SetName(std::string(m_outputs[slot]->GetName()));
    }
}

int32_t CEffectMIDIManager::TakeInputSlot(CEffectMIDIAbstractNode* node)
{
    return TakeSlot(m_inputs, node);
}

int32_t CEffectMIDIManager::TakeOutputSlot(CEffectMIDIAbstractNode* node)
{
    return TakeSlot(m_outputs, node);
}

void CEffectMIDIManager::ClearInputSlot(int32_t slot)
{
    if (slot >= 0 && slot < kSlots)
        m_inputs[slot] = nullptr;
}

void CEffectMIDIManager::ClearOutputSlot(int32_t slot)
{
    if (slot >= 0 && slot < kSlots)
        m_outputs[slot] = nullptr;
}

void CEffectMIDIManager::Forget(const CEffectMIDIAbstractNode* node)
{
    // Both rows are searched by address alone, so this also works from the node's base destructor.
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        if (m_inputs[slot] == node)
            m_inputs[slot] = nullptr;
        if (m_outputs[slot] == node)
            m_outputs[slot] = nullptr;
    }
}
