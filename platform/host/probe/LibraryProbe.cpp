// A plug-in built from the plug-in library whose instances publish the
// library's own graph (adaptor plug-in, worker with the default processing
// callback, custom data block): two ports each way, output = input x 2. It
// checks the stand-in host against the library's side of the render road.
#include "host/library/CAdaptorPlugIn.h"
#include "host/library/CCustomView.h"
#include "host/library/CProcess.h"
#include "host/library/CProcessGroup.h"
#include "host/library/CProcessType.h"
#include "host/library/ConnectionTable.h"
#include "host/library/PascalStrings.h"

#include <memory>

namespace {

// Gives the library one effect type and runs it: the group creates the type, the type creates
// processes on request, and a process doubles each of its two inputs into the matching output.
// Attach calls fill a process's connection arrays, and its adaptor is built over those same
// arrays, so the processing hook reads what the attach calls stored. A process has to be
// initialised before it is appended to its type, because that is when its graph is published.
constexpr uint32_t kTypeID = FicFourCC("lpr2");
constexpr int16_t kPorts = 2;
constexpr float kGain = 2.0f;

class CLibraryProbeProcess : public CProcess
{
public:
    // No dialog resources in the probe: a plain custom view.
    CPlugInView* CreateView() override { return new CCustomView(); }
    void Initialize() override
    {
        CProcess::Initialize();
        const SPlugInIdentity identity{{1, 2, 3, 4, 5}};
        // The arrays are handed over while their entries are still null; the attach calls fill
        // them later. That is why they are members, which keep their place as long as the adaptor
        // lives.
        m_adaptor.reset(new CAdaptorPlugIn(identity, this, m_inputs, m_outputs, nullptr));
        m_adaptor->Publish();
    }
    void Shutdown() override
    {
        // Reverse order of Initialize: the adaptor goes while the base part of the process it
        // points to is still up.
        m_adaptor.reset();
        CProcess::Shutdown();
    }
    int32_t GetInputPortCount(int16_t* count) override
    {
        *count = kPorts;
        return 0;
    }
    int32_t GetOutputPortCount(int16_t* count) override
    {
        *count = kPorts;
        return 0;
    }
    int32_t AttachInput(int32_t port, uintptr_t record) override
    {
        // The record arrives as an integer and is turned back into a pointer here; kPorts tells
        // the helper the bound of the array.
        return ConnectInput(port, reinterpret_cast<SConnectionRecord*>(record), m_inputs, kPorts);
    }
    int32_t AttachOutput(int32_t port, uintptr_t record) override
    {
        return ConnectOutput(port, reinterpret_cast<SConnectionRecord*>(record), m_outputs, kPorts);
    }
    int32_t DetachInput(int32_t port) override { return DisconnectPort(port, m_inputs, kPorts); }
    int32_t DetachOutput(int32_t port) override { return DisconnectPort(port, m_outputs, kPorts); }
    // The default callback has handed every connection its buffer; inputs carry the frame count.
    int32_t ProcessingHook(int32_t*) override
    {
        for (int port = 0; port < kPorts; ++port) {
            const float* in = static_cast<const float*>(m_inputs[port]->buffer);
            float* out = static_cast<float*>(m_outputs[port]->buffer);
            // The count comes from each port's own input, so an output gets as many samples as its
            // input has, and none when that is zero.
            for (int32_t i = 0; i < m_inputs[port]->frames; ++i)
                out[i] = in[i] * kGain;
        }
        return 0;
    }

private:
    SConnectionRecord* m_inputs[kPorts] = {};
    SConnectionRecord* m_outputs[kPorts] = {};
    // Declared after the arrays it was given, so it is destroyed before them even if Shutdown did
    // not run.
    std::unique_ptr<CAdaptorPlugIn> m_adaptor;
};

class CLibraryProbeType : public CProcessType
{
public:
    CLibraryProbeType()
    {
        m_typeID = kTypeID;
        SetEnabledFlag(1);
    }
    int32_t GetInputCount(int32_t, int16_t* count) override
    {
        *count = kPorts;
        return 0;
    }
    int32_t GetOutputCount(int32_t, int16_t* count) override
    {
        *count = kPorts;
        return 0;
    }
    int32_t GetTypeName(int32_t length, char* name) override
    {
        // One byte is kept for the Pascal length byte: a length of 32 allows 31 characters, and a
        // length of zero or less allows none.
        CopyFirstNameVariant(name, "Library Probe", length > 0 ? length - 1 : 0);
        CToPascalStringInPlace(name);
        return 0;
    }
    int32_t PrepareType(int32_t* processIndex) override
    {
        // Takes the lowest free index, counting from 1: with 1 and 3 in use the new process gets
        // 2.
        int16_t index = 1;
        while (FindProcess(index))
            ++index;
        std::unique_ptr<CLibraryProbeProcess> process(new CLibraryProbeProcess());
        process->SetProcessType(this);
        process->SetProcessIndex(index);
        process->Initialize();
        // The local pointer lets go only once the type's list holds the process, so an exception
        // thrown by Initialize still frees it.
        AppendProcess(process.get());
        process.release();
        *processIndex = index;
        return 0;
    }
};

class CLibraryProbeGroup : public CProcessGroup
{
public:
    int32_t GetName(int32_t maxLength, char* name) override
    {
        CopyFirstNameVariant(name, "Library Probe", maxLength > 255 ? 255 : (maxLength < 0 ? 0 : maxLength));
        CToPascalStringInPlace(name);
        return 0;
    }
    int32_t GetTypeIDs(int32_t position, uint32_t* manufacturer, uint32_t* product, uint32_t* type) override
    {
        // Looked up first: a bad position throws before any of the three results is written.
        CProcessType* found = FindProcessTypeOrThrow(position);
        *manufacturer = FicFourCC("Mrvk");
        *product = FicFourCC("LPrb");
        return found->GetTypeID(type);
    }
    int32_t GetGroupName(char* name, int32_t length) override
    {
        // Unlike GetName, this leaves a plain C string, with no Pascal conversion.
        CopyFirstNameVariant(name, "Library Probe", length > 0 ? length - 1 : 0);
        return 0;
    }
    void CreateProcessTypes() override { AddProcessType(new CLibraryProbeType()); }
};

} // namespace

CProcessGroup* CProcessGroup::CreateProcessGroup()
{
    return new CLibraryProbeGroup();
}
