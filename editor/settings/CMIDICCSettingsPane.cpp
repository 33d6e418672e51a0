/*
 * Builds a table of MIDI controller mappings, one row per parameter, in which small wrapper
 * objects turn the getters and setters of a setting into parameters that widgets can edit. Links
 * move values between those parameters: from the "All Parameters" row to a whole column, and from
 * the last received message to the row whose Learn is on. CreateContent first makes the message
 * wrappers and the learn group, then the "All Parameters" row with its column links, and last the
 * setting rows, which attach themselves to all of these.
 */
#include "editor/settings/CMIDICCSettingsPane.h"

#include "framework/datamodel/guiwidgets/CGUIParamTextControl.h"
#include "framework/datamodel/guiwidgets/CGUISysParamCheckBox.h"
#include "framework/datamodel/guiwidgets/CGUISysParamDropDownList.h"
#include "framework/datamodel/guiwidgets/CGUISysParamTextEditBox.h"
#include "framework/graphics/CResourcesManager.h"
#include "framework/graphics/IFont.h"

#include <algorithm>
#include <string>

namespace Morvik {
namespace Audio {
namespace Plugin {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
typedef DataModel::Objects::CMultipleCaptureParamLink CMultipleLink;

namespace {
const int kCursorUpDown = 7;

// A learn link of a row: copies the last message only once one has really arrived. Before the
// first, the message reads channel 0, which no received message has (they come on 1 to 16), and
// a row would lose its mapping to it.
class CLearnLink : public DataModel::Objects::CCaptureParamLink
{
public:
    // The message is kept by reference and read at each transfer, so it must outlive the link.
    CLearnLink(const IConstMIDICCMessage& message, Source* source, Target* target)
        : CCaptureParamLink(source, target), m_message(message)
    {
    }

protected:
    void Transfer() override
    {
        // The channel is tested for the number link as well, because number 0 is a valid
        // controller and cannot tell that nothing has arrived. With channel 0 the row keeps what
        // it had, say channel 3 and number 74.
        if (m_message.GetChannel() >= 1)
            CCaptureParamLink::Transfer();
    }

private:
    const IConstMIDICCMessage& m_message;
};
} // namespace

// The position in this array is the value of the response parameter: AddResponseList adds the
// names in this order, and the parameters run from 0 to 12. Their default of 6 falls on "Linear",
// with six faster curves before it and six slower ones after it.
const char* const CMIDICCSettingsPane::kResponseNames[DataModel::Objects::kResponseCurveCount] = {"Fast 5", "Fast 4",
    "Fast 3", "Fast 2", "Fast 1", "Fast", "Linear", "Slow", "Slow 1", "Slow 2", "Slow 3", "Slow 4", "Slow 5"};

float ZeroMuxFunction(DataModel::Objects::FloatValues&)
{
    return 0.0f;
}

// The pane starts as an input pane. SetOutput has to be called before CreateContent, which reads
// the flag for the channel ranges and the heading.
CMIDICCSettingsPane::CMIDICCSettingsPane(CConstMIDICCMessageTimerProxy& lastMessage, const Params& params,
    Containers::TIVector<IMIDICCSetting>& settings, DataModel::IBool* useGlobal)
    : CSettingsPane(useGlobal), m_lastMessage(lastMessage), m_params(params), m_settings(settings), m_output(false)
{
    SetHorizontalLineScroll(5);
    SetVerticalLineScroll(20);
}

CMIDICCSettingsPane::~CMIDICCSettingsPane()
{
    DestroyContent();
}

// Gives 1 to 16 with default 1 for output, and 0 to 16 with default 0 for input. The message
// wrapper, the "All Parameters" row and the setting rows all take their channel range from here,
// so they agree.
CParamInfo CMIDICCSettingsPane::ChannelInfo() const
{
    const float min = m_output ? 1.0f : 0.0f;
    return CParamInfo(1, min, 16.0f, min);
}

bool CMIDICCSettingsPane::CreateContent()
{
    // Response wrappers of an earlier build point into this list, so DestroyContent must have
    // removed them before the content is built again.
    m_curveIndexes.clear();
    // Both message wrappers get a getter and the changed event, so a new message reaches the learn
    // links, while the rows have no way to write to the message.
    m_messageChannel = Own(new SettingWrappers::CMessageWrapper(&m_lastMessage,
        &CConstMIDICCMessageTimerProxy::GetChannel, &m_lastMessage.GetChangedEvent(), nullptr, nullptr));
    m_messageChannel->GetParamInfo().CopyFrom(ChannelInfo());
    m_messageNumber = Own(new SettingWrappers::CMessageWrapper(
        &m_lastMessage, &CConstMIDICCMessageTimerProxy::GetNumber, &m_lastMessage.GetChangedEvent(), nullptr, nullptr));
    SettingWrappers::SetIntegerInfo(m_messageNumber->GetParamInfo(), 0.0f, 127.0f, 0.0f);
    // Each setting row adds its Learn parameter to this group as source and as target, so the
    // group has to exist before the first row.
    m_learnGroup = OwnLink(new CMultipleLink());
    m_learnGroup->SetTriggerOnModify(true);
    m_learnGroup->SetMuxFunction(&ZeroMuxFunction);
    m_learnGroup->Enable(true);

    BeginContent(15, "Use global setting");
    Layout::CTableLayoutCell& table = *AddTable();
    AddRow(table);
    AddHeader(table, "Parameter Name");
    AddEmptyCell(table);
    AddHeader(table, "Channel", m_output ? "(1-16)" : "(0-16)", eBodyFont);
    AddHeader(table, "CC", "(0-127)", eBodyFont);
    AddHeader(table, "Enable", "MIDI");
    // Columns 6 to 8 have no heading; in a setting row they hold the Learn button and two empty
    // cells. Cells are placed by order alone, so a cell added to or dropped from one row shifts it
    // against the headings.
    for (int column = 6; column <= 8; ++column)
        AddEmptyCell(table);
    AddHeader(table, "Response");
    AddHeader(table, "Min");
    AddHeader(table, "Max");
    AddRow(table);
    // Must come before the setting rows: it creates the three column links to which they add their
    // targets.
    AddAllParametersRow(table);
    AddRow(table, 5);
    // Row i needs both parameter i and setting i, so the shorter list sets the number of rows.
    const int count = std::min(m_settings.GetCount(), m_params.GetCount());
    for (int i = 0; i < count; ++i)
        AddSettingRow(table, i);
    EndContent();
    SetHasHorizontalScroller(true);
    SetHasVerticalScroller(true);
    return true;
}

// Fills the columns that can be set for all rows at once: channel, enabled flag and response. The
// controls edit free-standing values that start at defaults, not at what the rows hold. Controller
// number, Min and Max have no shared control.
void CMIDICCSettingsPane::AddAllParametersRow(Layout::CTableLayoutCell& table)
{
    AddRow(table);
    AddLightCell(table, AddLabel("All Parameters ", eItalicHeaderFont), LeftOptions());
    AddEmptyCell(table);
    const CParamInfo channelInfo = ChannelInfo();
    DataModel::Objects::CCaptureParam* channel = NewCapture(channelInfo, channelInfo.GetDefault());
    AddWidgetCell(table, AddNumberEditBox(*channel), CentredOptions());
    AddEmptyCell(table);
    CParamInfo twoState;
    SettingWrappers::SetTwoStateInfo(twoState);
    DataModel::Objects::CCaptureParam* enabled = NewCapture(twoState, 0.0f);
    AddWidgetCell(table, AddCheckBox(*enabled), CentredOptions());
    for (int column = 6; column <= 8; ++column)
        AddEmptyCell(table);
    DataModel::Objects::CCaptureParam* response
        = NewCapture(CParamInfo(1, 0.0f, 12.0f, 6.0f), float(DataModel::Objects::eCurveLinear));
    AddWidgetCell(table, AddResponseList(*response), CentredOptions());
    // Passive: building the rows changes none of them.
    m_allChannels = OwnLink(new CMultipleLink());
    m_allEnabled = OwnLink(new CMultipleLink());
    m_allResponses = OwnLink(new CMultipleLink());
    // The links are switched on while still without targets; AddSettingRow adds one target per row
    // to each of them later.
    for (CMultipleLink* link : {m_allChannels, m_allEnabled, m_allResponses}) {
        link->SetTriggerOnModify(true);
        link->Enable(true);
    }
    m_allChannels->AddSource(NewCaptureWrapper(*channel));
    m_allEnabled->AddSource(enabled);
    m_allResponses->AddSource(NewCaptureWrapper(*response));
}

// Wraps one setting's values as parameters, then adds the cells from left to right in heading
// order. The wrappers hold the address of the setting, so it must stay in place as long as the
// content exists.
void CMIDICCSettingsPane::AddSettingRow(Layout::CTableLayoutCell& table, int index)
{
    typedef SettingWrappers::CIntWrapper CInt;
    IMIDICCSetting& setting = m_settings.GetAt(index);
    const IConstParamInfo& paramInfo = m_params.GetAt(index).GetInfo();
    AddRow(table);
    auto* channel = Own(new CInt(&setting, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel, nullptr));
    channel->GetParamInfo().CopyFrom(ChannelInfo());
    auto* number = Own(new CInt(&setting, &IMIDICCSetting::GetNumber, &IMIDICCSetting::SetNumber, nullptr));
    SettingWrappers::SetIntegerInfo(number->GetParamInfo(), 0.0f, 127.0f, 65.0f);
    // Learn copies the last message into channel and number while its links are on.
    auto* learnChannel = OwnLink(new CLearnLink(m_lastMessage, m_messageChannel, channel));
    auto* learnNumber = OwnLink(new CLearnLink(m_lastMessage, m_messageNumber, number));
    // These wrappers present the on/off state of the two learn links as parameters, so that the
    // Learn button can switch the links by an ordinary value transfer.
    auto* learnChannelOn = Own(SettingWrappers::NewEnableWrapper(*learnChannel));
    auto* learnNumberOn = Own(SettingWrappers::NewEnableWrapper(*learnNumber));

    const char* name = paramInfo.GetName();
    AddLightCell(table, AddLabel(name ? name : "", eBodyFont), LeftOptions());
    AddEmptyCell(table);
    m_allChannels->AddTarget(channel);
    AddWidgetCell(table, AddNumberEditBox(*channel), CentredOptions());
    AddWidgetCell(table, AddNumberEditBox(*number), CentredOptions());
    SettingWrappers::CEnableWrapper* enabled = Own(SettingWrappers::NewEnableWrapper(setting));
    m_allEnabled->AddTarget(enabled);
    AddWidgetCell(table, AddCheckBox(*enabled), CentredOptions());

    CParamInfo twoState;
    SettingWrappers::SetTwoStateInfo(twoState);
    // Example with rows 2 and 5: pressing Learn in row 2 sets its value to 1, which turns on that
    // row's two links, and a message on channel 4 with number 74 then lands in its channel and
    // number. Pressing Learn in row 5 makes the group write 0 to row 2, whose links go off, so the
    // next message changes row 5 alone.
    DataModel::Objects::CCaptureParam* learn = NewCapture(twoState, 0.0f);
    m_learnGroup->AddSource(learn);
    m_learnGroup->AddTarget(learn);
    // This link belongs to one row and turns the channel and number links on or off together, so a
    // mapping is not learned by halves.
    CMultipleLink* learnSwitch = OwnLink(new CMultipleLink());
    learnSwitch->AddSource(learn);
    learnSwitch->AddTarget(learnChannelOn);
    learnSwitch->AddTarget(learnNumberOn);
    learnSwitch->Enable(true);
    auto* learnBox = AddControl(std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(*learn));
    learnBox->SetPushButtonStyle(true);
    learnBox->SetTitle("Learn");
    learnBox->SetSize(Core::C2DSize(60, 25));
    learnBox->Invalidate();
    AddUseGlobalTarget(*learnBox);
    AddWidgetCell(table, learnBox, CentredOptions());
    AddEmptyCell(table);
    AddEmptyCell(table);

    // The response is edited as a list position through this index object, not on the setting
    // directly. The wrapper only points to it; m_curveIndexes owns it.
    auto* curveIndex = new SettingWrappers::CCurveIndex(setting);
    m_curveIndexes.emplace_back(curveIndex);
    typedef SettingWrappers::CCurveIndex CIndex;
    auto* curve = Own(new SettingWrappers::CCurveWrapper(curveIndex, &CIndex::GetIndex, &CIndex::SetIndex, nullptr));
    curve->GetParamInfo().CopyFrom(CParamInfo(1, 0.0f, 12.0f, 6.0f));
    m_allResponses->AddTarget(curve);
    AddWidgetCell(table, AddResponseList(*curve), CentredOptions());

    typedef SettingWrappers::CFloatWrapper CFloat;
    auto* min = Own(new CFloat(&setting, &IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin, nullptr));
    min->GetParamInfo().CopyFrom(paramInfo);
    // Has to follow CopyFrom, which brings the parameter's own default. For a parameter from -60
    // to 6 with default 0, the Min control gets default -60 and the Max control below gets 6.
    min->GetParamInfo().SetDefault(paramInfo.GetMin());
    min->GetParamInfo().SetName((std::string("Min ") + (name ? name : "")).c_str());
    AddLightCell(table, AddRangeControl(*min, paramInfo, 14), CentredOptions());
    auto* max = Own(new CFloat(&setting, &IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax, nullptr));
    max->GetParamInfo().CopyFrom(paramInfo);
    max->GetParamInfo().SetDefault(paramInfo.GetMax());
    max->GetParamInfo().SetName((std::string("Max ") + (name ? name : "")).c_str());
    AddLightCell(table, AddRangeControl(*max, paramInfo, 10), CentredOptions());
}

// Serves the "All Parameters" row and the setting rows alike; the box shows the plain number, and
// the range comes from the parameter passed in.
GUI::IWidget* CMIDICCSettingsPane::AddNumberEditBox(DataModel::Controls::IParam& param)
{
    auto* box = AddControl(std::make_unique<DataModel::GUIWidgets::CGUISysParamTextEditBox>(param));
    box->GetControl().GetFormatter().SetText("{value}");
    box->SetSize(Core::C2DSize(30, 20));
    box->Invalidate();
    AddUseGlobalTarget(*box);
    return box;
}

GUI::IWidget* CMIDICCSettingsPane::AddResponseList(DataModel::Controls::IParam& param)
{
    auto list = std::make_unique<DataModel::GUIWidgets::CGUISysParamDropDownList>(param);
    list->SetSize(Core::C2DSize(72, 22));
    // ApplyFont works on a text drawer, which the list does not offer here, so a temporary text
    // widget takes the font and the list receives it from there. If the drawer has no font, the
    // list keeps its own.
    GUI::LightWidgets::CTextLightWidget sample(true);
    ApplyFont(sample.GetDrawer(), eBodyFont);
    if (const Graphics::IFont* font = sample.GetDrawer().GetFont())
        list->SetFont(*font);
    auto* raw = AddControl(std::move(list));
    // The items live in the native list: it is created first.
    for (const char* name : kResponseNames)
        raw->AddItem(name);
    raw->Invalidate();
    AddUseGlobalTarget(*raw);
    return raw;
}

// Makes the text control for Min or Max. The value comes from param, while the unit is taken from
// info, the parameter the row stands for.
GUI::ILightWidget* CMIDICCSettingsPane::AddRangeControl(
    DataModel::Controls::IParam& param, const IConstParamInfo& info, int height)
{
    auto control = std::make_unique<DataModel::GUIWidgets::CGUIParamTextControl>(param, true);
    const char* unit = info.GetUnit();
    DataModel::Objects::CParamDataToText& formatter = control->GetViewer().GetFormatter();
    // A null or empty unit drops the placeholder together with the space before it, so the text
    // has no trailing blank.
    formatter.SetText(unit && *unit ? "{text_value} {unit}" : "{text_value}");
    formatter.SetUseUnitPrefixes(true);
    Graphics::CTextDrawer& drawer = control->GetTextGraphics().GetTextDrawer();
    ApplyFont(drawer, eBodyFont);
    // The format is read, changed in three fields and written back, so whatever else ApplyFont set
    // in it stays.
    Graphics::CTextFormat format = drawer.GetTextFormat();
    format.flags = 1;
    format.vAlign = 1;
    format.hAlign = 2;
    drawer.SetTextFormat(format);
    control->GetGraphics().SetSize(Core::C2DSize(70, height));
    drawer.SetAutoSize(false, true);
    GreyWhenDisabled(control->GetTextGraphics());
    control->SetPixelRange(100);
    // Without a resources manager the control simply keeps the cursor it has.
    if (GUI::CResourcesManager* resources = GUI::CResourcesManager::GetInstance()) {
        std::unique_ptr<GUI::CCursor> cursor(resources->CreateSystemCursor(kCursorUpDown));
        control->SetCursor(cursor.get());
    }
    GUI::ILightWidget* raw = AddLight(std::move(control));
    AddUseGlobalTarget(*raw);
    return raw;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
