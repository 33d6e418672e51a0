#pragma once

#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/core/TIConstValue.h"
#include "framework/graphics/CColor.h"
#include "framework/graphics/IFont.h"
#include "framework/gui/IChildCreate.h"
#include "framework/gui/ILightWidget.h"
#include "framework/gui/IWidget.h"
#include "framework/gui/osx/ObjCTypes.h"

#include <memory>

namespace Morvik {
namespace GUI {
namespace Widgets {

// Shows a text value as the system tooltip over a parent widget, a light
// widget or a window's content; the text is read when the tooltip shows.
class CTooltipBase : public virtual IChildCreate
{
public:
    // Over the text (not owned; it must outlive the tooltip).
    explicit CTooltipBase(Core::TIConstValue<const char*>* text);
    // Stops listening, detaches, releases the owner object.
    ~CTooltipBase() override;
    CTooltipBase(const CTooltipBase&) = delete;
    CTooltipBase& operator=(const CTooltipBase&) = delete;

    // Covers the light widget inside its host; false without host.
    bool CreateInContext(ILightWidget& parent) override;
    // Covers the whole parent widget and follows its size; always true.
    bool Create(IWidget& parent) override;
    // Covers the window's content widget; false without one.
    bool CreateForObject(IWindow& parent) override;
    // Removes the rectangle and stops following the parent.
    void Detach();
    // Registers the rectangle again (the parent's size changed).
    void UpdateRect();
    // Keeps a copy of the font (not used to show the tooltip).
    void SetFont(const Graphics::IFont& font);
    // Black.
    Graphics::CColor GetBackgroundColor() const { return Graphics::CColor(); }
    // Black.
    Graphics::CColor GetTextColor() const { return Graphics::CColor(); }
    // No effect.
    void SetBackgroundColor(const Graphics::CColor&) { }
    // No effect.
    void SetTextColor(const Graphics::CColor&) { }
    // No effect.
    void SetDelay(int) { }
    // No effect.
    void SetShowTime(int) { }
    // No effect.
    void SetShowOnClick(bool) { }
    // The object the kit asks for the text.
    id GetOwner() const { return m_owner; }
    // The registered rectangle's tag, -1 before the first.
    int GetTag() const { return m_tag; }

    // The owner class's method.
    struct COwnerMethods;

private:
    // The view the rectangle is registered with, or nil.
    id CurrentView() const;
    void Register();
    void OnTextChanged() { }

    Core::TIConstValue<const char*>* m_text;
    std::unique_ptr<Graphics::IFont> m_font;
    IWidget* m_widget;
    ILightWidget* m_lightWidget;
    Core::TCommand<CTooltipBase> m_textListener;
    Core::TCommand<CTooltipBase> m_sizeListener;
    int m_tag;
    id m_owner;
};

} // namespace Widgets
} // namespace GUI
} // namespace Morvik
