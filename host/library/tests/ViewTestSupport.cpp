/*
 * Builds fixtures for view tests. One class writes a resource file to a temporary folder and makes
 * it the plug-in's current resources for its own lifetime; a helper lays out a dialog item byte by
 * byte. The probe process answers control queries from plain arrays indexed by control number and
 * logs sets, touches, releases and typed texts in call order, so a test can compare what an editor
 * did with what it expected.
 */
#include "ViewTestSupport.h"

#include <cstdlib>
#include <cstring>

#include "host/library/CPluginControl_Discrete.h"
#include "host/library/HostValueConversions.h"
#include "host/library/PlugInEntryPoints.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/corefoundation/CoreFoundation.h"

// Relies on the folder being declared before the path, since members are built in that order and
// the path is taken from the folder. A failed load does not throw; its code is left in loadResult
// for the test to check.
CPlugInResources::CPlugInResources(const CResourceFileBuilder& builder)
    : loadResult(-1), m_previous(0), m_path(m_folder.Path("plugin.rsrc"))
{
    builder.Write(m_path);
    SetPlugInBundle(CFBundleGetMainBundle());
    // The previous file is remembered before the new one is read, so the destructor can put it
    // back.
    m_previous = UsePlugInResFile();
    loadResult = ReadResourceFile(m_path.c_str());
}

CPlugInResources::~CPlugInResources()
{
    RestorePlugInResFile(m_previous);
    SetPlugInBundle(nullptr);
}

std::vector<char> MakeItem(const Rect& rect, uint8_t type, const std::string& data)
{
    // Layout: 4 zero bytes, the rectangle at 4, type at 12, length at 13, data from 14, then two
    // zero bytes. Five characters of data give 21 bytes. The length is a single byte, so data must
    // not exceed 255 characters.
    std::vector<char> bytes(14 + data.size() + 2, 0);
    std::memcpy(bytes.data() + 4, &rect, sizeof rect);
    bytes[12] = char(type);
    bytes[13] = char(uint8_t(data.size()));
    std::memcpy(bytes.data() + 14, data.data(), data.size());
    return bytes;
}

CViewProbeProcess::CViewProbeProcess()
{
    // The order must match the numbers used by the overrides below: 1 is 'gain', 2 is 'mode', 3 is
    // 'stp4'.
    AddControl(new CPluginControl_Discrete(FourCharCode("gain"), "Gain", 0, 1000, 0, 1));
    AddControl(new CPluginControl_Discrete(FourCharCode("mode"), "Mode", 0, 4, 0, 1));
    AddControl(new CPluginControl_Discrete(FourCharCode("stp4"), "Four", 0, 3, 0, 1));
}

CPlugInView* CViewProbeProcess::CreateView()
{
    return makeView ? makeView() : CProcess::CreateView();
}

int32_t CViewProbeProcess::GetControlValue(int32_t control, int32_t* value)
{
    // Control numbers start at 1, so slot 0 of the array stays unused; a number outside 1 to 3
    // leaves the output untouched.
    if (control < 1 || control > 3)
        return -7300;
    *value = values[control];
    return 0;
}

int32_t CViewProbeProcess::SetControlValue(int32_t control, int32_t value)
{
    if (control < 1 || control > 3)
        return -7300;
    values[control] = value;
    // Value and event are stored before the change is announced, so code that reads the control
    // back during the announcement gets the new value.
    events.push_back("set " + std::to_string(control));
    ControlValueChanged(control);
    return 0;
}

int32_t CViewProbeProcess::GetControlNumSteps(int32_t control, int32_t* steps)
{
    *steps = control == 2 ? 5 : control == 3 ? 4 : 1;
    return 0;
}

int32_t CViewProbeProcess::GetControlDefaultValue(int32_t control, int32_t* value)
{
    *value = control >= 1 && control <= 3 ? defaults[control] : 0;
    return 0;
}

int32_t CViewProbeProcess::ControlValueToText(int32_t control, int32_t value, char* text, int32_t maxLength)
{
    // Control 2 is shown as a whole number from 0 to 4; the others show the host value divided by
    // 65536, cut toward zero, so 98304 reads "1".
    std::string s
        = control == 2 ? "Mode " + std::to_string(IntegerFromHostValue(value, 0, 4)) : std::to_string(value / 65536);
    // A negative limit becomes 0. The text goes out as a length byte plus characters, so the
    // buffer needs maxLength + 1 bytes.
    s = s.substr(0, size_t(std::max(0, maxLength)));
    text[0] = char(uint8_t(s.size()));
    std::memcpy(text + 1, s.data(), s.size());
    return 0;
}

int32_t CViewProbeProcess::TextToControlValue(int32_t, int32_t* value, const char* text)
{
    // Recorded before parsing, so rejected texts are kept too; the text must not be null.
    texts.push_back(text);
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    // Refuses empty text, trailing characters such as "12a", and numbers whose product with 65536
    // would not fit 32 bits; 32767 gives 2147418112, which still does.
    if (!*text || *end || n < -32768 || n > 32767)
        return -1;
    *value = int32_t(n * 65536);
    return 0;
}

int32_t CViewProbeProcess::IsKeyValidForControl(int32_t, int16_t character, uint8_t* valid)
{
    *valid = (character >= '0' && character <= '9') || character == 8 || character == '-';
    return 0;
}

int32_t CViewProbeProcess::BeginControlTouch(int32_t control)
{
    events.push_back("touch " + std::to_string(control));
    return 0;
}

int32_t CViewProbeProcess::EndControlTouch(int32_t control)
{
    events.push_back("release " + std::to_string(control));
    return 0;
}

int32_t CViewProbeProcess::GetInputPortCount(int16_t* count)
{
    *count = 1;
    return 0;
}

int32_t CViewProbeProcess::GetOutputPortCount(int16_t* count)
{
    *count = 1;
    return 0;
}
