// The elements that make native objects of their own: tooltips and the
// system edit boxes.
#include "Source/Common/Morvik/SkinEngine/Factory/AttributeReading.h"
#include "Source/Common/Morvik/SkinEngine/Factory/CSkinUIElementsHandler.h"
#include "Source/Common/Morvik/SkinEngine/Factory/TOpenWindowCommand.h"
#include "Source/Common/Morvik/SkinEngine/Factory/TOwnedObjectCommand.h"
#include "framework/datamodel/guiwidgets/CGUISysParamTextEditBox.h"
#include "framework/datamodel/guiwidgets/CGUISysParamTooltip.h"
#include "framework/datamodel/guiwidgets/CGUISysStringEditBox.h"
#include "framework/datamodel/guiwidgets/CGUISysStringTooltip.h"
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/graphics/CFontDescription.h"
#include "framework/graphics/CResourcesManager.h"
#include "framework/gui/hosted/CTooltip.h"

namespace Morvik {
namespace SkinEngine {

using Containers::CNamedAttributes;
using namespace FactoryAttributes;
namespace Widgets = DataModel::GUIWidgets;

// Queues the opening of a window instead of opening it now, with the innermost open container as
// its parent, or the base container if none is open. A light widget takes precedence over a
// widget; with neither, nothing is queued. The token is weak, so the queued command does not keep
// the window alive.
void CSkinUIElementsHandler::QueueOpenWindow(GUI::IChildCreate* window, std::weak_ptr<const void> alive)
{
    const SContainer& container = m_containers.empty() ? m_baseState.baseContainer : m_containers.back();
    if (container.light)
        m_widgetOpenList->Add(
            window, new TOpenWindowCommand<GUI::ILightWidget>(window, container.light, std::move(alive)));
    else if (container.widget)
        m_widgetOpenList->Add(window, new TOpenWindowCommand<GUI::IWidget>(window, container.widget, std::move(alive)));
}

// Absent colours keep the tooltip's current ones, and an absent delay or show time is passed on as
// -1.
void CSkinUIElementsHandler::ApplyTooltipAttributes(GUI::Widgets::CTooltipBase& tooltip, const Attributes& attributes)
{
    tooltip.SetBackgroundColor(
        CNamedAttributes::GetColorAttribute(attributes, "background_color", tooltip.GetBackgroundColor()));
    tooltip.SetTextColor(CNamedAttributes::GetColorAttribute(attributes, "text_color", tooltip.GetTextColor()));
    tooltip.SetDelay(CNamedAttributes::GetIntAttribute(attributes, "delay_ms", -1));
    tooltip.SetShowTime(CNamedAttributes::GetIntAttribute(attributes, "show_time_ms", -1));
    tooltip.SetShowOnClick(CNamedAttributes::AttributeEquals(attributes, "show_on_click", "true"));
    // Tooltips start from a font of their own, not from the enclosing element's.
    if (!m_tooltipFont)
        m_tooltipFont = std::make_unique<Graphics::CFontDescription>();
    // Works on a copy because m_tooltipFont is created once and shared: font attributes of one
    // tooltip must not carry over to the next.
    Graphics::CFontDescription description(*m_tooltipFont);
    ApplyFontAttributes(description, attributes);
    tooltip.SetFont(Graphics::CSharedFont(GUI::CResourcesManager::GetInstance()->GetFontManager(), description));
}

// Hands the tooltip to the skin UI and returns the token that QueueOpenWindow needs. If the
// tooltip has a connection to a model object, queue that first, since the order of the commands
// matters here.
template <class Tooltip>
std::weak_ptr<const void> CSkinUIElementsHandler::AddTooltip(Tooltip* tooltip)
{
    // No widget list holds tooltips: they go with the skin UI's commands,
    // after the command that gives the tooltip its placeholder back.
    auto* owner = new TOwnedObjectCommand<Tooltip>(tooltip);
    m_skinUI->AddReconnectCommand(owner);
    return owner->GetAliveToken();
}

// A "string_id" takes precedence over "text": the tooltip then shows a string from the model,
// otherwise the fixed text.
bool CSkinUIElementsHandler::CreateTooltipElement(const Attributes& attributes)
{
    const bool balloon = CNamedAttributes::AttributeEquals(attributes, "tip_style", "balloon");
    GUI::Widgets::CTooltipBase* tooltip = nullptr;
    std::weak_ptr<const void> alive;
    if (const char* id = attributes.GetAttribute("string_id")) {
        ConstStringObject& placeholder = GetModel().GetNotFoundString();
        auto* text = new Widgets::CGUISysStringTooltip(placeholder, false);
        typedef DataModel::Controls::CStringViewer Viewer;
        // The viewer starts on the placeholder and the connection to the real string is queued by
        // its id. This comes before AddTooltip so that the owning command is added last.
        QueueConnection<Viewer, ConstStringObject>(&text->GetViewer(), &Viewer::Connect, &placeholder, id);
        alive = AddTooltip(text);
        tooltip = text;
    } else {
        auto* text = new GUI::Widgets::CTooltip(balloon);
        const char* value = attributes.GetAttribute("text");
        // A missing "text" becomes an empty string, so SetText never receives null.
        text->SetText(value ? value : "");
        alive = AddTooltip(text);
        tooltip = text;
    }
    ApplyTooltipAttributes(*tooltip, attributes);
    QueueOpenWindow(tooltip, alive);
    return true;
}

// Follows the same order as the string tooltip: connect, hand over, set attributes, queue the
// opening. A failed format check only changes the result; the tooltip is still queued.
bool CSkinUIElementsHandler::CreateParamTooltipElement(const Attributes& attributes)
{
    const bool balloon = CNamedAttributes::AttributeEquals(attributes, "tip_style", "balloon");
    auto* tooltip = new Widgets::CGUISysParamTooltip(GetModel().GetNotFoundParam(), balloon);
    ConnectConstParamById(tooltip->GetViewer(), attributes);
    const std::weak_ptr<const void> alive = AddTooltip(tooltip);
    ApplyTooltipAttributes(*tooltip, attributes);
    const bool format = m_modelFactory.CheckValueFormat(tooltip->GetViewer().GetFormatter(), attributes);
    QueueOpenWindow(tooltip, alive);
    return format;
}

// Last step for both edit boxes: places the widget in the layout, gives it to the skin UI and
// makes it the current container. A false result from the placement does not skip the other two
// steps.
bool CSkinUIElementsHandler::AddNativeWidget(GUI::IWidget* widget, const Attributes& attributes,
    const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool applySize)
{
    const bool cell = AddSystemWidget(widget, attributes, size, autoWidth, autoHeight, applySize);
    m_skinUI->AddWidget(widget);
    // Nested elements open inside the widget, also when it has no cell.
    m_containers.push_back(SContainer{widget, nullptr});
    return cell;
}

// Shared by the string and parameter edit boxes. Text colour and font come from the current
// element state, so the caller must have called PushElementState for this element first.
bool CSkinUIElementsHandler::ApplyEditBoxAttributes(GUI::Widgets::CTextEditBoxBase& box, const Attributes& attributes)
{
    box.SetTextColor(StackColor(CurrentTextColor()));
    // An absent colour leaves the box's own; the editing background follows
    // "background_color" unless it has a colour of its own.
    uint32_t rgb = 0;
    if (CNamedAttributes::GetColorValue(attributes, "background_color", rgb)) {
        box.SetBackgroundColor(RGBColor(rgb));
        box.SetBackgroundEditColor(RGBColor(rgb));
    }
    // The fallback is the colour just set above. With only "background_color" both backgrounds
    // match; with only "background_edit_color" the normal background stays untouched.
    box.SetBackgroundEditColor(
        CNamedAttributes::GetColorAttribute(attributes, "background_edit_color", box.GetBackgroundEditColor()));
    // The two flags have opposite defaults: the border is on unless "false", while changing on
    // each keystroke is off unless "true".
    box.SetBordered(!CNamedAttributes::AttributeEquals(attributes, "show_edges", "false"));
    box.SetFont(CurrentFont());
    box.SetChangeOnType(CNamedAttributes::AttributeEquals(attributes, "change_on_type", "true"));
    // Both results are collected before returning, so a bad attribute does not keep the box from
    // being added to the skin UI.
    const bool applied = ApplyWidgetAttributes(box, attributes);
    // The box is 100 by 20 unless the element gives a size, and neither dimension is automatic.
    const Core::C2DSize size(ReadInt(attributes, "width", 100), ReadInt(attributes, "height", 20));
    const bool added = AddNativeWidget(&box, attributes, size, false, false, true);
    return applied && added;
}

bool CSkinUIElementsHandler::CreateTextEditBoxElement(const Attributes& attributes)
{
    PushElementState(attributes);
    StringObject& placeholder = GetModel().GetNotFoundString();
    // The box needs a string from the start, so it is built on the placeholder; the connection to
    // the string named by "string_id" is queued.
    auto* box = new Widgets::CGUISysStringEditBox(placeholder);
    typedef DataModel::Controls::CStringControl Control;
    QueueConnection<Control, StringObject>(
        &box->GetControl(), &Control::Connect, &placeholder, attributes.GetAttribute("string_id"));
    const bool ok = ApplyEditBoxAttributes(*box, attributes);
    m_skinUI->AddCaptureSource(box->GetControl());
    return ok;
}

bool CSkinUIElementsHandler::CreateParamTextEditBoxElement(const Attributes& attributes)
{
    PushElementState(attributes);
    auto* box = new Widgets::CGUISysParamTextEditBox(GetModel().GetNotFoundParam());
    typedef DataModel::Controls::CParamTextControl Control;
    QueueConnection<Control, ParamObject>(
        &box->GetControl(), &Control::Connect, &GetModel().GetNotFoundParam(), attributes.GetAttribute("param_id"));
    // The check runs before the shared attributes are applied, but its result is only combined at
    // the end, so the box is set up and added even if the format is rejected.
    const bool format = m_modelFactory.CheckValueFormat(box->GetControl().GetFormatter(), attributes);
    const bool applied = ApplyEditBoxAttributes(*box, attributes);
    m_skinUI->AddCaptureSource(box->GetControl());
    return format && applied;
}

// Opening a tooltip pushes no element state and no container, so there is nothing to take off; a
// pop here would remove what belongs to the enclosing element.
bool CSkinUIElementsHandler::CloseTooltipElement()
{
    return true;
}

} // namespace SkinEngine
} // namespace Morvik
