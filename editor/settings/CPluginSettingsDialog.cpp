/*
 * Runs a modal settings window with up to four tabs and the buttons Ok and Cancel. Creating the
 * window calls OnCreate, which builds the content and fits the window around it; either button
 * records a result and destroys the window, and RunModal then returns that result. The panes, tabs
 * and buttons are members that last as long as the dialog, while the tab entries and layout cells
 * are made anew for each opening and dropped in OnDestroy. The buttons do not touch the settings:
 * these are handed to the panes by reference.
 */
#include "editor/settings/CPluginSettingsDialog.h"

#include "framework/graphics/CResourcesManager.h"
#include "framework/gui/CWidgetLayoutCell.h"
#include "framework/gui/INativeLayer.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

namespace {
// The panes lie inside the tab control: 5 + 665 = 670 of 680 across and 24 + 510 = 534 of 540
// down. Change the three values together.
const Core::C2DSize kTabsSize(680, 540);
const Core::C2DSize kPaneSize(665, 510);
const Core::C2DPoint kPanePosition(5, 24);
const int kArrowCursor = 11;
} // namespace

CPluginSettingsDialog::CPluginSettingsDialog(CConstMIDICCMessageTimerProxy& lastMessage,
    DataModel::CCaptureText& skinPath, const Params& inputParams, Containers::TIVector<IMIDICCSetting>& inputSettings,
    const Params& outputParams, Containers::TIVector<IMIDICCSetting>& outputSettings,
    Containers::TIVector<IAutomationSetting>& automation, DataModel::IBool* useGlobalSkin,
    DataModel::IBool* useGlobalMIDIInput, DataModel::IBool* useGlobalMIDIOutput, DataModel::IBool* useGlobalAutomation)
    : m_skinPane(skinPath, useGlobalSkin)
    , m_midiInputPane(lastMessage, inputParams, inputSettings, useGlobalMIDIInput)
    , m_midiOutputPane(lastMessage, outputParams, outputSettings, useGlobalMIDIOutput)
    , m_automationPane(outputParams, automation, useGlobalAutomation)
    , m_result(false)
    , m_inputSettings(inputSettings)
    , m_outputSettings(outputSettings)
{
    // Has to happen before the pane builds its content, since its channel range and heading depend
    // on it.
    m_midiOutputPane.SetOutput(true);
    SetCloseOnEscape(true);
}

CPluginSettingsDialog::~CPluginSettingsDialog()
{
    // The listeners exist only once the content has been built. They are taken off the buttons
    // here because the dialog owns them and is about to free them.
    if (m_okListener)
        m_okButton.GetClickEventProvider().RemoveListener(m_okListener.get());
    if (m_cancelListener)
        m_cancelButton.GetClickEventProvider().RemoveListener(m_cancelListener.get());
    DestroyNativeWindow();
}

bool CPluginSettingsDialog::CreateNativeWindowHook(Platform::ObjC::id parent)
{
    return CreateAsStandardWindow(parent);
}

bool CPluginSettingsDialog::RunModal()
{
    // Returns once the modal loop has ended, so the result is read after a button handler has had
    // its chance to set it.
    GUI::CWindow::RunModal();
    return m_result;
}

bool CPluginSettingsDialog::OnCreate(const GUI::IWindowCreateEvent&)
{
    // The arrow while the content is built; the previous cursor comes back afterwards.
    GUI::INativeLayer& layer = GUI::GetNativeLayer();
    const NativeCursorRef previous = layer.GetCurrentCursor();
    std::unique_ptr<GUI::CCursor> arrow;
    if (GUI::CResourcesManager* resources = GUI::CResourcesManager::GetInstance())
        arrow.reset(resources->CreateSystemCursor(kArrowCursor));
    // If no arrow could be made, the current cursor stays. The arrow object lives to the end of
    // the function, past the point where the previous cursor is put back.
    if (arrow)
        layer.SetCurrentCursor(arrow->GetNativeHandle());
    // The outcome is held in a variable so that the cursor is restored after a failed build too.
    const bool built = BuildContent();
    layer.SetCurrentCursor(previous);
    return built;
}

bool CPluginSettingsDialog::BuildContent()
{
    GUI::IWidget* content = GetContentWidget();
    if (!content)
        return false;
    m_tabLabels.clear();
    auto* root = new GUI::CWidgetLayoutCell(content, 4, 4, 4, Layout::eVertical);
    // The member owns the whole tree of layout cells, which refer to the widgets but are separate
    // from them.
    m_rootCell.reset(root);
    root->SetAutoWidth(true);
    root->SetAutoHeight(true);
    // The tab control must exist before AddPane, which creates each pane as its child.
    m_tabs.Create(*content);
    root->AddCell(new GUI::CWidgetLayoutCell(&m_tabs, 0, 0, 0, Layout::eVertical), Layout::CLayoutOptions(), 1);
    AddPane(m_skinPane, "Skin");
    if (m_inputSettings.GetCount() > 0)
        AddPane(m_midiInputPane, "MIDI Input");
    // The number of output settings decides on both output tabs, the automation one included. With
    // input settings alone, the dialog shows just "Skin" and "MIDI Input".
    if (m_outputSettings.GetCount() > 0) {
        AddPane(m_midiOutputPane, "MIDI Output");
        AddPane(m_automationPane, "Automation Output");
    }
    m_tabs.SetSize(kTabsSize);
    m_okButton.Create(*content);
    m_okButton.SetTitle("Ok");
    m_cancelButton.Create(*content);
    m_cancelButton.SetTitle("Cancel");
    // Return presses Ok wherever the focus is in the dialog. Not through the window's default button manager: it
    // would outlive the button it listens to.
    m_okButton.SetDefault(true);
    auto* buttons = new Layout::CGroupLayoutCell(0, 0, 2, 2, 5, Layout::eHorizontal);
    buttons->AddCell(new GUI::CWidgetLayoutCell(&m_okButton, 0, 0, 0, Layout::eStack), Layout::CLayoutOptions(), 1);
    buttons->AddCell(new GUI::CWidgetLayoutCell(&m_cancelButton, 0, 0, 0, Layout::eStack), Layout::CLayoutOptions(), 1);
    Layout::CLayoutOptions right;
    right.SetHAlign(Core::Align::eRight);
    root->AddCell(buttons, right, 1);
    root->LayoutAt(Core::C2DPoint(0, 0));
    // The window takes the laid-out content's size, then grows by its frame (the title bar).
    const Core::C2DSize needed = root->GetSize();
    SetSize(needed);
    const Core::C2DSize inner = content->GetSize();
    // The first SetSize shows how much the frame takes. If 700 x 600 is needed and the content
    // gets 684 x 561, the frame uses 16 x 39, and 2 * 700 - 684 = 716 by 2 * 600 - 561 = 639
    // leaves the content its full size.
    SetSize(Core::C2DSize(2 * needed.cx - inner.cx, 2 * needed.cy - inner.cy));
    // Reopening the same window adds no second pair of listeners.
    if (!m_okListener) {
        m_okListener = std::make_unique<Core::TCommand<CPluginSettingsDialog>>(this, &CPluginSettingsDialog::OnOk);
        m_cancelListener
            = std::make_unique<Core::TCommand<CPluginSettingsDialog>>(this, &CPluginSettingsDialog::OnCancel);
        m_okButton.GetClickEventProvider().AddListener(m_okListener.get());
        m_cancelButton.GetClickEventProvider().AddListener(m_cancelListener.get());
    }
    return true;
}

// Size and position are set before the pane is created. The label is recorded in step with AddTab,
// so m_tabLabels follows the order of the tabs.
void CPluginSettingsDialog::AddPane(GUI::CWidget& pane, const char* label)
{
    pane.SetSize(kPaneSize);
    pane.SetPosition(kPanePosition);
    pane.Create(m_tabs);
    m_tabs.AddTab(&pane, label, 0, 0);
    m_tabLabels.push_back(label);
}

void CPluginSettingsDialog::OnDestroy(const GUI::IEvent&)
{
    // The tabs are emptied because the next opening adds the panes again to the same tab control.
    m_tabs.RemoveAllTabs();
    m_rootCell.reset();
}

void CPluginSettingsDialog::OnOk()
{
    // Set before the window goes, because RunModal returns this value once its loop ends.
    m_result = true;
    DestroyNativeWindow();
}

void CPluginSettingsDialog::OnCancel()
{
    m_result = false;
    DestroyNativeWindow();
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
