#pragma once
// An instance's place in the host's MIDI system: the host interface, its
// version, the instance number and the rows of 16 input and 16 output nodes.
#include <cstdint>

class CHostMIDIInterface;
class CEffectMIDIAbstractNode;

class CEffectMIDIManager
{
public:
    static constexpr int32_t kSlots = 16;

    // Unconnected, empty rows.
    CEffectMIDIManager();
    // Closes the interface when still open.
    ~CEffectMIDIManager();

    // Opens the host interface, trying versions from highest down to 1; 0 on success, else -9145.
    int32_t Connect(int32_t instanceNumber, int32_t highestVersion);
    // Closes the interface; the host's result (0 when there was none).
    int16_t Close();
    // Forgets the interface and the nodes (after a successful close).
    void Reset();
    // Keeps the number and renames every open node with it.
    void SetInstanceID(int32_t number);

    CHostMIDIInterface* GetInterface() const { return m_interface; }
    // 0 while unconnected.
    int32_t GetVersion() const { return m_version; }
    int32_t GetInstanceID() const { return m_instanceNumber; }
    // The node at a place of a row, or null.
    CEffectMIDIAbstractNode* GetInput(int32_t slot) const { return m_inputs[slot]; }
    CEffectMIDIAbstractNode* GetOutput(int32_t slot) const { return m_outputs[slot]; }
    // The first free place of a row, or -1.
    int32_t TakeInputSlot(CEffectMIDIAbstractNode* node);
    int32_t TakeOutputSlot(CEffectMIDIAbstractNode* node);
    // Clears a place.
    void ClearInputSlot(int32_t slot);
    void ClearOutputSlot(int32_t slot);
    // Clears every place the node holds (a node the host refused, or one going away).
    void Forget(const CEffectMIDIAbstractNode* node);

private:
    CHostMIDIInterface* m_interface;
    int32_t m_version;
    int32_t m_instanceNumber;
    CEffectMIDIAbstractNode* m_inputs[kSlots];
    CEffectMIDIAbstractNode* m_outputs[kSlots];
};
