#pragma once

#include "framework/foundation/core/ICapture.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/gui/CLightWidget.h"
#include "framework/gui/IWidgetEventsTarget.h"
#include "framework/gui/osx/CTextEditBoxBase.h"
#include "framework/gui/osx/CWindow.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// What the fine edit dialogs share: a utility panel around a text field,
// one edit of the value from its creation to its closing, closed by Escape,
// the release of Return, a focus change of the field or the panel no longer
// being key. Closed while key, it hands the key back to the window it was
// opened from. The derived dialog builds the content.
class CGUISysFineEditDialogBase : public GUI::CWindow, public virtual GUI::IWidgetEventsTarget
{
public:
    // A utility panel over parent.
    bool CreateNativeWindowHook(Platform::ObjC::id parent) override;
    // The dialog is its own events target.
    GUI::IWidgetEventsTarget* GetEventsTarget() override { return this; }
    // Begins the edit and builds the content; false without a content widget.
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    // Ends the edit.
    void OnDestroy(const GUI::IEvent& event) override;
    void OnSize(const GUI::ISizeEvent&) override { }
    void OnMove(const GUI::IPositionEvent&) override { }
    void OnEnable(const GUI::IEnableEvent&) override { }
    void OnReservedEvent(const GUI::IEvent&) override { }
    void OnWindowChanged(const GUI::IEvent&) override { }

    // Shows the created panel with its corner at point of widget (widget coordinates), kept on the screen, in front
    // and key.
    void ShowAt(const GUI::CLightWidget& widget, const Core::C2DPoint& point);
    // Closes the panel (which ends the edit); a closed dialog stays closed.
    void Close();
    // Every close (Escape too) passes here: the key goes back to the opener's window.
    void DestroyNativeWindow() override;
    // Whether the edit runs (created and not closed).
    bool IsOpen() const { return m_editing; }

protected:
    // Edits value (not owned; it outlives the dialog).
    explicit CGUISysFineEditDialogBase(Core::ICapture& value);
    // The text field of the derived dialog.
    virtual GUI::Widgets::CTextEditBoxBase& GetField() = 0;
    // Fired when Return is released in the field.
    virtual Core::IEventProvider& GetFieldReturnEvent() = 0;
    // The title of the panel.
    virtual const char* GetEditTitle() = 0;
    // Creates the field (and what goes with it) in the content widget; the size it takes.
    virtual Core::C2DSize BuildContent(GUI::IWidget& root) = 0;
    // Stops listening, ends an edit still running and closes the panel: the
    // derived dialog's destructor calls it while its members still exist.
    void Shutdown();

private:
    void EndEdit();
    void OnKeyWindowChanged();
    // Closes the panel once the event being handled is done.
    void CloseLater();
    // Closes the panel unless it is key again.
    void CloseUnlessKey();
    // Runs a closing member once the event being handled is done.
    void Later(void (CGUISysFineEditDialogBase::*close)());
    void RemoveListeners();
    void ForgetOpener();

    Core::ICapture& m_value;
    // The window the panel was opened from (retained while the panel is open).
    Platform::ObjC::id m_opener = nullptr;
    Core::TCommand<CGUISysFineEditDialogBase> m_keyWindowListener;
    Core::TCommand<CGUISysFineEditDialogBase> m_closeListener;
    bool m_editing = false;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
