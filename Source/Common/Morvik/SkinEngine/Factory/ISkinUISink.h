#pragma once

#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/core/IConstCapture.h"

namespace Morvik {
namespace GUI {
class ILightWidget;
class IWidget;
} // namespace GUI
namespace Layout {
class ILayoutCell;
class ITableLayoutRow;
} // namespace Layout
namespace SkinEngine {

class ISkinModel;

// What the element handler records of one skin user interface: the skin
// window's skin data, or a collection item's. Whatever is handed over here
// is released by the implementation when the skin is dropped.
class ISkinUISink
{
public:
    // The skin model the elements publish into and connect to.
    virtual ISkinModel& GetModel() = 0;
    // Keeps a native widget (owned from now on).
    virtual void AddWidget(GUI::IWidget* widget) = 0;
    // Records a light widget; its parent light widget or host owns it.
    virtual void AddLightWidget(GUI::ILightWidget* widget) = 0;
    // Records a layout cell; owned is true for a cell that no group owns.
    virtual void AddLayoutCell(Layout::ILayoutCell* cell, bool owned) = 0;
    // Records a row added to the base table (the table owns it).
    virtual void AddTableRow(Layout::ITableLayoutRow* row) = 0;
    // Keeps a copy of a loaded font file's path, unloaded with the skin.
    virtual void AddFontFile(const char* path) = 0;
    // Keeps a command (owned) that binds a control back to its placeholder.
    virtual void AddReconnectCommand(Core::ICommand* command) = 0;
    // Follows the edit gestures of a control.
    virtual void AddCaptureSource(Core::IConstCapture& capture) = 0;
    // The inherited level (0 at creation).
    virtual int GetInheritedLevel() const = 0;
    // Sets the inherited level.
    virtual void SetInheritedLevel(int level) = 0;
    // A native host that shows widget and owns it, or null when this user
    // interface makes none; the widget is then owned by this user interface.
    virtual GUI::IWidget* CreateLightWidgetHost(GUI::ILightWidget* widget) = 0;
    // Destroys the record.
    virtual ~ISkinUISink() { }
};

} // namespace SkinEngine
} // namespace Morvik
