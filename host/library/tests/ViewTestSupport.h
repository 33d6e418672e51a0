#pragma once
// Helpers of the view tests: a plug-in resource file built for the test and
// held open, dialog items in memory, and an instance whose controls record
// what the editors do to them.
#include <cstdint>
#include <string>
#include <vector>

#include "host/library/CDescriptionParser.h"
#include "host/library/CProcess.h"
#include "platform/carbon/ResourceFile.h"
#include "testsupport/core/CTempFolder.h"

// Keeps the plug-in's resource file open with the resources of a builder.
class CPlugInResources
{
public:
    explicit CPlugInResources(const CResourceFileBuilder& builder);
    ~CPlugInResources();
    CPlugInResources(const CPlugInResources&) = delete;
    CPlugInResources& operator=(const CPlugInResources&) = delete;

    OSErr loadResult;

private:
    int16_t m_previous;
    CTempFolder m_folder{"morvik-view-res"};
    std::string m_path;
};

// A rectangle from its edges, in the order the toolbox keeps them.
inline Rect R(int16_t top, int16_t left, int16_t bottom, int16_t right)
{
    return Rect{top, left, bottom, right};
}

// A dialog item record in memory.
std::vector<char> MakeItem(const Rect& rect, uint8_t type, const std::string& data);
inline const SDialogItemRecord* AsItem(const std::vector<char>& bytes)
{
    return reinterpret_cast<const SDialogItemRecord*>(bytes.data());
}

// An instance with three controls ('gain' continuous, 'mode' 5 steps, 'stp4' 4 steps) whose values,
// texts, touches and releases are kept here; its view is made by a function given before Initialize.
class CViewProbeProcess : public CProcess
{
public:
    CViewProbeProcess();
    CPlugInView* CreateView() override;
    int32_t GetControlValue(int32_t control, int32_t* value) override;
    int32_t SetControlValue(int32_t control, int32_t value) override;
    int32_t GetControlNumSteps(int32_t control, int32_t* steps) override;
    int32_t GetControlDefaultValue(int32_t control, int32_t* value) override;
    int32_t ControlValueToText(int32_t control, int32_t value, char* text, int32_t maxLength) override;
    int32_t TextToControlValue(int32_t control, int32_t* value, const char* text) override;
    int32_t IsKeyValidForControl(int32_t control, int16_t character, uint8_t* valid) override;
    int32_t BeginControlTouch(int32_t control) override;
    int32_t EndControlTouch(int32_t control) override;
    int32_t GetInputPortCount(int16_t* count) override;
    int32_t GetOutputPortCount(int16_t* count) override;

    CPlugInView* (*makeView)() = nullptr;
    int32_t values[4] = {0, 0, 0, 0};
    int32_t defaults[4] = {0, 123456, 0, 0};
    std::vector<std::string> events; // "touch N", "release N", "set N"
    std::vector<std::string> texts; // texts given to TextToControlValue
};
