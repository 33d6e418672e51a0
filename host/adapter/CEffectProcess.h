#pragma once
// One effect instance of the library: the control-state and registered
// chunks, the master bypass control, meters through a poller, and the
// channel counts and stem formats copied from its type.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/adapter/ChunkDataParser.h"
#include "host/adapter/CMeterPoller.h"
#include "host/library/CDSPProcess.h"
#include "host/library/EffectNodeList.h"
#include "platform/hostsdk/FicPlugIn.h"

class CEffectProcess : public CDSPProcess
{
public:
    static constexpr uint32_t kControlsChunkID = FicFourCC("elck");
    static constexpr uint32_t kMIDIChunkID = FicFourCC("midi");

    // Registers the "Complete Controls State" chunk.
    CEffectProcess();
    ~CEffectProcess() override;

    // Copies the type's data, binds the meters, creates the controls, then the library's set-up.
    void Initialize() override;
    // Selector 39: sets the bypass control to its top or bottom value.
    int32_t SetBypass(int32_t value, uint8_t on) override;
    // The channel counts copied from the type.
    int32_t GetInputPortCount(int16_t* count) override;
    int32_t GetOutputPortCount(int16_t* count) override;
    // Selector 51: whether the bypass control is on.
    int32_t AnswerSelector51(int32_t a, uint8_t* out) override;
    // Meter selectors 53, 54, 146 to 150.
    int32_t AnswerSelector53(int32_t* out) override;
    int32_t AnswerSelector54(int32_t index, int32_t* out) override;
    int32_t AnswerSelector146(int32_t index, char* out) override;
    int32_t AnswerSelector147(char kind, int32_t* out) override;
    int32_t AnswerSelector148(char kind, int32_t n, int32_t* out) override;
    int32_t AnswerSelector149(uint8_t* out) override;
    int32_t AnswerSelector150() override;
    // Chunk selectors 62 to 67 and 128.
    int32_t GetNumChunks(int32_t* count) override;
    int32_t GetChunkIDByIndex(int32_t position, uint32_t* chunkID) override;
    int32_t GetChunkName(uint32_t chunkID, unsigned char* name) override;
    int32_t GetChunkSize(uint32_t chunkID, int32_t* size) override;
    int32_t GetChunk(uint32_t chunkID, SFicPlugInChunk* chunk) override;
    int32_t SetChunk(uint32_t chunkID, SFicPlugInChunk* chunk) override;
    // Equal (out non-zero) when every stored control shows what it shows now; other chunks: equal.
    int32_t CompareChunk(SFicPlugInChunk* chunk, uint8_t* equal) override;

    // A dialog view with the effect's 'DLOG' identifier.
    CPlugInView* CreateView() override;
    // The 'DLOG' identifier that CreateView gives the dialog view (1 until set).
    int16_t GetDLOGID() const { return m_dlogId; }
    void SetDLOGID(int16_t id) { m_dlogId = id; }

    // Selector 2: HandleHostEvent's answer in the host's byte.
    int32_t ViewKeyDown(EventRecord* event, uint8_t* handled) override;

    // A host event: the view answers first; what it leaves unhandled goes to HandleHostEventFallback.
    virtual int32_t HandleHostEvent(EventRecord* event, bool* handled);
    // The instance's own answer to a host event no view handled: not handled (false).
    virtual bool HandleHostEventFallback(EventRecord* event);
    // The first named string with that key as a Pascal string in dst (256 bytes); nothing written
    // when there is none; 0.
    virtual int32_t GetNamedString(int32_t key, unsigned char* dst);
    // The number of entries in the connection list.
    virtual int32_t GetConnectionCount(int32_t* count);
    // Entry index of the connection list; CDAEError -7103 for an index outside it.
    virtual int32_t GetConnectionInfo(int32_t index, SEffectNodeRecord* info);

    // Forwarded from the type (selector 15); 0.
    virtual int32_t HandleEvent(EventRecord* event);
    // The group's settings folder path, or an empty text; dst holds 256 bytes.
    virtual int32_t GetSettingsFolderPath(char* dst);
    // The bypass control's index.
    virtual int32_t GetBypassControl(int32_t* index);
    // Adds the instance's controls; nothing here.
    virtual void CreateHostControls();
    // Sets a control from the stored control state (internal: without the host's automation).
    virtual int32_t RestoreControl(int32_t index, bool internal);
    // Reads a control-state chunk into the control state.
    virtual int32_t ParseControlState(SFicPlugInChunk* chunk);
    virtual void SideChainConnected();
    virtual void SideChainDisconnected();
    // Current meter values; none here.
    virtual void GetMeterValues(int32_t* values, uint8_t* clips);

    // Makes a control the master bypass; true when it is a stepped control kept out of the control state.
    bool SetMasterBypassControl(int32_t index);
    // Appends a chunk to the registry.
    void RegisterChunk(uint32_t chunkID, const char* name, int32_t declaredSize);
    // Fills the control state from the controls.
    void BuildControlState();
    bool IsSideChainConnected() const { return m_sideChainConnected; }
    int32_t GetSideChainPort() const { return m_sideChainPort; }

protected:
    ChunkDataParser m_controlState;
    int32_t m_processingKind;
    bool m_sideChainConnected;
    int32_t m_sideChainPort;
    int32_t m_bypassControl;
    int32_t m_meterCount;
    std::vector<int32_t> m_meterValues;
    std::vector<uint8_t> m_meterClips;
    std::vector<std::pair<uint32_t, std::string>> m_chunks;
    std::vector<int32_t> m_declaredSizes;
    bool m_customChunks;
    CMeterPoller m_meters;
    int32_t m_controlStateSize;
    std::set<uint32_t> m_excludedIDs;
    int32_t m_savedControlCount;
    int32_t m_stemFormats[3];
    int16_t m_inputCount;
    int16_t m_outputCount;
    bool m_clipLatched;
    int16_t m_dlogId;
    TEffectNodeList m_connections; // nothing fills it in this system
    std::vector<std::pair<int32_t, std::string>> m_namedStrings; // nothing fills it in this system
};
