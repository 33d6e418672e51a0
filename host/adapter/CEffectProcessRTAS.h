#pragma once
// The native form of an effect instance: host buffers attached to numbered
// ports, the adaptor plug-in graph, and the callback that renders each block.
#include "host/adapter/CEffectProcess.h"
#include "host/library/PlugInProcessing.h"

#include <atomic>
#include <memory>

class CAdaptorPlugIn;
struct SConnectionRecord;

class CEffectProcessRTAS : public virtual CEffectProcess
{
public:
    // 48 ports, nothing allocated.
    CEffectProcessRTAS();
    ~CEffectProcessRTAS() override;

    // The effect set-up, then the port tables; the port count is fixed afterwards.
    void Initialize() override;
    // Frees the tables and the graph, then the library's shutdown.
    void Shutdown() override;
    // Port selectors 27 to 33 (ports are 1-based).
    int32_t IsInputConnected(int32_t port, uint8_t* connected) override;
    // Selector 28: whether an output port is in range and empty.
    int32_t IsInputFree(int32_t port, uint8_t* isFree) override;
    int32_t IsOutputConnected(int32_t port, uint8_t* connected) override;
    int32_t AttachInput(int32_t port, uintptr_t connection) override;
    int32_t AttachOutput(int32_t port, uintptr_t connection) override;
    int32_t DetachInput(int32_t port) override;
    int32_t DetachOutput(int32_t port) override;
    // Selectors 94 and 95: the one stream format.
    int32_t GetStemInfo(int16_t a, int16_t b, char* info) override;
    int32_t AcceptStemInfo(int16_t a, int16_t b, char* info) override;
    // Keeps the bypass flag for the bypass control, then stores the value.
    int32_t SetControlValueInternal(int32_t control, int32_t value) override;
    // A 16-bit query answered 0.
    int32_t GetShortAnswer(int16_t* out) override;

    // Ignored once the ports are fixed.
    // Key 5: the Pascal string in dst goes through AdjustName; other keys as the effect process.
    int32_t GetNamedString(int32_t key, unsigned char* dst) override;
    // Adjusts a name in place (C string of at most 255 characters); nothing here.
    virtual void AdjustName(char* name);

    virtual void SetPortCount(int32_t count);
    // Builds and publishes the adaptor graph; -9006 or the code thrown while building.
    virtual int32_t SetUpAdaptorPlugIn(
        uint32_t manufacturer, uint32_t product, uint32_t typeID, uintptr_t hostValue, int32_t processIndex);
    // Renders one block.
    virtual void Render(float** inputs, float** outputs, int32_t frames) = 0;

    // The worker callback of the graph: gathers the buffers and renders; on an exception the outputs
    // point at the host's fallback buffer.
    static int32_t RTASRenderCallback(PlugInInstanceRecord record, SPlugInProcessContext* context);

    bool IsBypassed() const { return m_bypassed.load(std::memory_order_relaxed); }
    int32_t GetPortCount() const { return m_portCount; }
    // The input and output port tables handed to the adaptor graph.
    SConnectionRecord** GetInputPortTable() const { return m_inputTable ? m_inputTable.get() + 1 : nullptr; }
    SConnectionRecord** GetOutputPortTable() const { return m_outputPorts.get(); }
    // The host's context of the block being rendered.
    SPlugInProcessContext* GetBlockContext() const { return m_blockContext; }

protected:
    void AllocatePorts();
    void FreePorts();

    // Written by the host's control changes, read by the audio thread every block.
    std::atomic<bool> m_bypassed;
    PlugInInstanceRecord m_adaptorRecord;
    SPlugInProcessContext* m_blockContext;
    bool m_portsFixed;
    int32_t m_portCount;
    std::unique_ptr<float*[]> m_inputPointers;
    std::unique_ptr<float*[]> m_outputPointers;
    // The instance's slot, then the input ports.
    std::unique_ptr<SConnectionRecord*[]> m_inputTable;
    std::unique_ptr<SConnectionRecord*[]> m_outputPorts;
    std::unique_ptr<CAdaptorPlugIn> m_adaptor;
};
