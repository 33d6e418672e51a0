#pragma once

#include "framework/foundation/core/TArgCommand.h"
#include "framework/graphics/IFont.h"
#include "framework/gui/osx/CWidget.h"
#include "framework/gui/osx/IDropDownListEventsHandler.h"

#include <memory>

namespace Morvik {
namespace GUI {
namespace Widgets {

// A system pop-up list of text items addressed by position; derived classes
// supply the handler told of choices.
class CDropDownListWidgetBase : public CWidget
{
public:
    // 80 x 25, takes focus; no view yet.
    CDropDownListWidgetBase();
    // Deletes the font, releases the item target.
    ~CDropDownListWidgetBase() override;

    // Creates the pop-up button view and configures it.
    bool CreateNativeControl(IWidget* parent) override;
    // Appends an item; its position (0 without control).
    int AddItem(const char* title);
    // The number of items (0 without control).
    int GetItemCount();
    // Shows the item at the position; no handler call.
    void SetSelection(int position);
    // Keeps a copy of the font and gives it to the control.
    void SetFont(const Graphics::IFont& font);
    // A sizing request; nothing on this platform.
    void SetDropDownSize(int, int) { }
    // A choice of the position: shows it, then the handler's three calls;
    // nothing for a position off the list.
    void OnItemSelected(int position);
    // The handler told of choices.
    virtual IDropDownListEventsHandler& GetEventsHandler() = 0;

private:
    Core::TArgCommand<CDropDownListWidgetBase, int> m_selectionCommand;
    id m_itemTarget;
    std::unique_ptr<Graphics::IFont> m_font;
};

} // namespace Widgets
} // namespace GUI
} // namespace Morvik
