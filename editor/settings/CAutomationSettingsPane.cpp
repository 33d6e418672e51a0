/*
 * Builds a settings table in which row i shows the name of output parameter i beside a check box
 * for automation setting i. A master check box above the rows drives them through one link, whose
 * targets are the same wrappers the row check boxes edit. The constructor only stores references,
 * so the parameters and settings must outlive the pane; CreateContent makes the widgets.
 */
#include "editor/settings/CAutomationSettingsPane.h"

#include <algorithm>

namespace Morvik {
namespace Audio {
namespace Plugin {

CAutomationSettingsPane::CAutomationSettingsPane(
    const Params& params, Containers::TIVector<IAutomationSetting>& settings, DataModel::IBool* useGlobal)
    : CSettingsPane(useGlobal), m_params(params), m_settings(settings)
{
    SetHorizontalLineScroll(5);
    SetVerticalLineScroll(20);
}

CAutomationSettingsPane::~CAutomationSettingsPane()
{
    // A virtual call from a destructor stops at this class, so this runs the pane's own
    // DestroyContent.
    DestroyContent();
}

bool CAutomationSettingsPane::CreateContent()
{
    BeginContent(15, "Use global setting");
    Layout::CTableLayoutCell& table = *AddTable();
    AddRow(table);
    AddHeader(table, "Parameter Name");
    AddEmptyCell(table);
    AddHeader(table, "Enable", "Automation");
    AddRow(table);
    AddRow(table);
    AddLightCell(table, AddLabel("All Parameters ", eItalicHeaderFont), LeftOptions());
    auto* spacer = new Layout::CGroupLayoutCell(0, 15, 0, 0, 0, Layout::eVertical);
    spacer->SetAutoSize(false);
    table.AddCell(spacer, CentredOptions(), 1);
    DataModel::Objects::CParamInfo twoState;
    SettingWrappers::SetTwoStateInfo(twoState);
    // The master box starts at 0 whatever the settings hold, and no link leads from the rows back
    // to it.
    DataModel::Objects::CCaptureParam* all = NewCapture(twoState, 0.0f);
    AddWidgetCell(table, AddCheckBox(*all), CentredOptions());
    auto* allLink = OwnLink(new DataModel::Objects::CMultipleCaptureParamLink());
    // Passive: building the rows changes none of them.
    allLink->SetTriggerOnModify(true);
    allLink->Enable(true);
    allLink->AddSource(all);
    AddRow(table, 5);
    // The shorter list decides: 10 settings and 8 parameters give 8 rows, so neither index runs
    // past its end.
    const int count = std::min(m_settings.GetCount(), m_params.GetCount());
    for (int i = 0; i < count; ++i) {
        AddRow(table);
        const char* name = m_params.GetAt(i).GetInfo().GetName();
        AddLightCell(table, AddLabel(name ? name : "", eBodyFont), LeftOptions());
        AddEmptyCell(table);
        SettingWrappers::CEnableWrapper* enabled = Own(SettingWrappers::NewEnableWrapper(m_settings.GetAt(i)));
        // Link and check box share one wrapper, so a change from the master row takes the same
        // path to the setting as a click.
        allLink->AddTarget(enabled);
        AddWidgetCell(table, AddCheckBox(*enabled), CentredOptions());
    }
    EndContent();
    SetHasHorizontalScroller(true);
    SetHasVerticalScroller(true);
    return true;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
