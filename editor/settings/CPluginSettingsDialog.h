#pragma once

#include "editor/settings/CAutomationSettingsPane.h"
#include "editor/settings/CMIDICCSettingsPane.h"
#include "editor/settings/CSkinSettingsPane.h"
#include "framework/gui/IWidgetEventsTarget.h"
#include "framework/gui/osx/CButton.h"
#include "framework/gui/osx/CTabWidget.h"
#include "framework/gui/osx/CWindow.h"

#include <memory>

namespace Morvik {
namespace Audio {
namespace Plugin {

// The modal settings window: "Skin", "MIDI Input", "MIDI Output" and "Automation Output" tabs with
// "Ok" and "Cancel". It edits the objects it is given at once and reports whether the user
// confirmed; applying or discarding is the caller's part. With the four flags null (global mode)
// no tab shows a "use global" check box.
class CPluginSettingsDialog : public GUI::CWindow, public virtual GUI::IWidgetEventsTarget
{
public:
    // The parameter lists shown.
    typedef CMIDICCSettingsPane::Params Params;

    // None of the objects is owned; they must outlive the dialog.
    CPluginSettingsDialog(CConstMIDICCMessageTimerProxy& lastMessage, DataModel::CCaptureText& skinPath,
        const Params& inputParams, Containers::TIVector<IMIDICCSetting>& inputSettings, const Params& outputParams,
        Containers::TIVector<IMIDICCSetting>& outputSettings, Containers::TIVector<IAutomationSetting>& automation,
        DataModel::IBool* useGlobalSkin, DataModel::IBool* useGlobalMIDIInput, DataModel::IBool* useGlobalMIDIOutput,
        DataModel::IBool* useGlobalAutomation);
    // Stops listening to the buttons and closes the window.
    ~CPluginSettingsDialog() override;

    // A titled, closable window.
    bool CreateNativeWindowHook(Platform::ObjC::id parent) override;
    // The dialog is its own events target.
    GUI::IWidgetEventsTarget* GetEventsTarget() override { return this; }
    // Runs the window modally until it closes; true when closed by "Ok".
    bool RunModal();
    // Builds the tabs and the buttons; false without a content widget.
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    // Removes every tab.
    void OnDestroy(const GUI::IEvent& event) override;
    void OnSize(const GUI::ISizeEvent&) override { }
    void OnMove(const GUI::IPositionEvent&) override { }
    void OnEnable(const GUI::IEnableEvent&) override { }
    void OnReservedEvent(const GUI::IEvent&) override { }
    void OnWindowChanged(const GUI::IEvent&) override { }
    // "Ok": confirmed, then closes.
    void OnOk();
    // "Cancel": not confirmed, then closes.
    void OnCancel();
    // Whether "Ok" closed the dialog.
    bool GetResult() const { return m_result; }

    // The panes and buttons.
    CSkinSettingsPane& GetSkinPane() { return m_skinPane; }
    CMIDICCSettingsPane& GetMIDIInputPane() { return m_midiInputPane; }
    CMIDICCSettingsPane& GetMIDIOutputPane() { return m_midiOutputPane; }
    CAutomationSettingsPane& GetAutomationPane() { return m_automationPane; }
    GUI::Widgets::CButton& GetOkButton() { return m_okButton; }
    GUI::Widgets::CButton& GetCancelButton() { return m_cancelButton; }
    GUI::Widgets::CTabWidget& GetTabs() { return m_tabs; }
    // The labels of the tabs shown, in order.
    const std::vector<const char*>& GetTabLabels() const { return m_tabLabels; }

private:
    bool BuildContent();
    void AddPane(GUI::CWidget& pane, const char* label);

    std::unique_ptr<Core::TCommand<CPluginSettingsDialog>> m_okListener;
    std::unique_ptr<Core::TCommand<CPluginSettingsDialog>> m_cancelListener;
    GUI::Widgets::CTabWidget m_tabs;
    CSkinSettingsPane m_skinPane;
    CMIDICCSettingsPane m_midiInputPane;
    CMIDICCSettingsPane m_midiOutputPane;
    CAutomationSettingsPane m_automationPane;
    GUI::Widgets::CButton m_okButton;
    GUI::Widgets::CButton m_cancelButton;
    bool m_result;
    Containers::TIVector<IMIDICCSetting>& m_inputSettings;
    Containers::TIVector<IMIDICCSetting>& m_outputSettings;
    std::unique_ptr<Layout::CGroupLayoutCell> m_rootCell;
    std::vector<const char*> m_tabLabels;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
