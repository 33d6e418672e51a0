// The rulers and curve scales, and the zoom selector pad.
#include "Source/Common/Morvik/SkinEngine/Factory/AttributeReading.h"
#include "Source/Common/Morvik/SkinEngine/Factory/CSkinUIElementsHandler.h"
#include "framework/datamodel/guiwidgets/CGUIRuler.h"
#include "framework/datamodel/guiwidgets/CGUIXCurveRuler.h"
#include "framework/datamodel/guiwidgets/CGUIXYZoomSelector.h"
#include "framework/datamodel/guiwidgets/CGUIYCurveRuler.h"
#include "framework/foundation/containers/CNamedAttributes.h"

namespace Morvik {
namespace SkinEngine {

using Containers::CNamedAttributes;
using namespace FactoryAttributes;
namespace Widgets = DataModel::GUIWidgets;

// Shared by the ruler and both curve scales. The vertical flag only chooses which attribute names
// are read, "v_margin" and "text_v_align" or the "h_" pair, while margin is the fallback when the
// chosen margin attribute is absent.
void CSkinUIElementsHandler::ApplyRulerAttributes(
    Widgets::CGUIRulerGraphics& graphics, const Attributes& attributes, bool vertical, int margin)
{
    graphics.SetColor(CNamedAttributes::GetColorAttribute(attributes, "color", StackColor(CurrentTextColor())));
    graphics.SetMargin(ReadInt(attributes, vertical ? "v_margin" : "h_margin", margin));
    graphics.SetCenterText(
        CNamedAttributes::AttributeEquals(attributes, vertical ? "text_v_align" : "text_h_align", "center"));
    graphics.SetFont(CurrentFont());
}

bool CSkinUIElementsHandler::CreateRulerElement(const Attributes& attributes)
{
    PushElementState(attributes);
    // The ruler starts on the placeholder parameter's info and keeps it unless "param_info_id"
    // leads to another one through the connection queued next.
    auto* ruler = new Widgets::CGUIRuler(GetModel().GetNotFoundParam().GetInfo());
    ConnectParamInfoById(ruler->GetConfig(), attributes, nullptr);
    // A failed configuration does not stop the element: the ruler is still fitted and added, and
    // the failure only shows in the returned value.
    const bool configured = ApplyParamViewerConfig(ruler->GetConfig(), attributes, nullptr);
    Widgets::CGUIRulerGraphics& graphics = ruler->GetRulerGraphics();
    m_modelFactory.CheckValueFormat(graphics.GetTextViewer().GetFormatter(), attributes);
    const bool vertical = CNamedAttributes::AttributeEquals(attributes, "orientation", "vertical");
    if (vertical)
        graphics.SetOrientation(1);
    // The general "margin" is only the fallback here: margin 4 with h_margin 6 gives a horizontal
    // ruler 6, and without h_margin it gets 4.
    ApplyRulerAttributes(graphics, attributes, vertical, ReadInt(attributes, "margin", 0));
    // Fitting has to follow the font and the value format set above, and come before GetSize,
    // whose height is used when no "height" is given.
    graphics.FitHeightToText();
    // The size starts from the drawer's, one label high; the height never follows the content.
    const int width = ReadInt(attributes, "width", -1);
    const int height = ReadInt(attributes, "height", -1);
    const Core::C2DSize fitted = graphics.GetSize();
    // -1 stands for an absent attribute, each side on its own: a width of 200 without a height, on
    // a drawer fitted to 90 by 14, gives 200 by 14.
    const Core::C2DSize size(width != -1 ? width : fitted.cx, height != -1 ? height : fitted.cy);
    graphics.SetSize(size);
    // Only the width may be automatic, so the cell still receives this size as its fixed size. The
    // ruler ignores the mouse unless "mouse_sensitive" is "true".
    const bool added = AddWidget(ruler, attributes, false, size, width == -1, false, true);
    return configured && added;
}

template <class Scale>
bool CSkinUIElementsHandler::CreateCurveScale(Scale* scale, const Attributes& attributes, bool vertical)
{
    // The curve is named by a plain "curve_id", while the configuration that follows reads its
    // attributes under "x_" and "y_".
    ConnectCurveById(scale->GetCurveViewer(), attributes, nullptr);
    const bool configured = ApplyCurveViewerConfig(scale->GetCurveViewer(), attributes, nullptr);
    Widgets::CGUIRulerGraphics& graphics = scale->GetRulerGraphics();
    m_modelFactory.CheckValueFormat(graphics.GetTextViewer().GetFormatter(), attributes);
    // Scales read no "margin", and keep the height they are given.
    ApplyRulerAttributes(graphics, attributes, vertical, 0);
    // AddSizedWidget stands first so that the scale is added even when its configuration failed.
    return AddSizedWidget(scale, attributes, false) && configured;
}

bool CSkinUIElementsHandler::CreateCurveXScaleElement(const Attributes& attributes)
{
    PushElementState(attributes);
    return CreateCurveScale(new Widgets::CGUIXCurveRuler(GetModel().GetNotFoundCurve()), attributes, false);
}

bool CSkinUIElementsHandler::CreateCurveYScaleElement(const Attributes& attributes)
{
    PushElementState(attributes);
    // The element itself fixes the vertical attribute names here; the "orientation" attribute
    // still goes to the curve viewer alone.
    return CreateCurveScale(new Widgets::CGUIYCurveRuler(GetModel().GetNotFoundCurve()), attributes, true);
}

bool CSkinUIElementsHandler::CreateXYZoomSelectPadElement(const Attributes& attributes)
{
    PushElementState(attributes);
    ParamObject& placeholder = GetModel().GetNotFoundParam();
    auto* pad
        = new Widgets::CGUIXYZoomSelector(placeholder, placeholder, placeholder, placeholder, placeholder, placeholder);
    // One table drives both loops below, so connecting and configuring a control use the same
    // prefix.
    const struct
    {
        const char* prefix;
        DataModel::Controls::CParamControl& control;
    } axes[] = {{"x_", pad->GetXControl()}, {"y_", pad->GetYControl()}, {"x_zoom_", pad->GetXZoomControl()},
        {"y_zoom_", pad->GetYZoomControl()}, {"x_offset_", pad->GetXOffsetControl()},
        {"y_offset_", pad->GetYOffsetControl()}};
    // An axis without its own id stays on the placeholder. The prefix leads the name, so the
    // horizontal zoom looks for "x_zoom_param_id".
    for (const auto& axis : axes) {
        if (attributes.GetAttribute((std::string(axis.prefix) + "param_id").c_str()))
            ConnectParamById(axis.control, attributes, axis.prefix);
    }
    pad->GetSelectorGraphics().GetFrame().SetColor(
        CNamedAttributes::GetColorAttribute(attributes, "color", Graphics::CColor(255, 255, 255)));
    bool ok = true;
    // The call stands before "&& ok", so all six controls are configured even after one of them
    // fails.
    for (const auto& axis : axes)
        ok = ApplyParamControlAttributes(axis.control, attributes, axis.prefix) && ok;
    return AddSizedWidget(pad, attributes, true) && ok;
}

} // namespace SkinEngine
} // namespace Morvik
