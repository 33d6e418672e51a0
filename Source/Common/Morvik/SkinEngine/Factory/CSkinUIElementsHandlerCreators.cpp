// The open operations of CSkinUIElementsHandler that create the widgets of
// the widget library: texts, images, parameter controls and viewers,
// switches and action buttons.
#include "Source/Common/Morvik/SkinEngine/Factory/AttributeReading.h"
#include "Source/Common/Morvik/SkinEngine/Factory/CSkinUIElementsHandler.h"
#include "framework/datamodel/guiwidgets/CGUIColorScaleViewer.h"
#include "framework/datamodel/guiwidgets/CGUICurveGridViewer.h"
#include "framework/datamodel/guiwidgets/CGUICurveViewer.h"
#include "framework/datamodel/guiwidgets/CGUIGrid.h"
#include "framework/datamodel/guiwidgets/CGUIImageActionButton.h"
#include "framework/datamodel/guiwidgets/CGUIImageGroupBox.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamButton.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamDropDownList.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamJoystick.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamKnob.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamLinearMeter.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamMeter.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamToggleSwitch.h"
#include "framework/datamodel/guiwidgets/CGUIInvisibleActionButton.h"
#include "framework/datamodel/guiwidgets/CGUIInvisibleParamButton.h"
#include "framework/datamodel/guiwidgets/CGUIInvisibleParamDropDownList.h"
#include "framework/datamodel/guiwidgets/CGUIInvisibleParamToggleSwitch.h"
#include "framework/datamodel/guiwidgets/CGUIParamMouseCoordinates.h"
#include "framework/datamodel/guiwidgets/CGUIParamTextControl.h"
#include "framework/datamodel/guiwidgets/CGUIParamTextWidget.h"
#include "framework/datamodel/guiwidgets/CGUIStringEditableViewer.h"
#include "framework/datamodel/guiwidgets/CGUIStringViewer.h"
#include "framework/datamodel/guiwidgets/CGUISurfaceColorMap.h"
#include "framework/datamodel/guiwidgets/CParamScratchPad.h"
#include "framework/datamodel/guiwidgets/CSkinLinearParamSlider.h"
#include "framework/datamodel/guiwidgets/CXYCurvesViewer.h"
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/graphics/CTextDrawer.h"
#include "framework/gui/lightwidgets/CBitmapLightWidget.h"
#include "framework/gui/lightwidgets/CTextLightWidget.h"

#include <algorithm>
#include <cstring>

namespace Morvik {
namespace SkinEngine {

using Containers::CNamedAttributes;
using namespace FactoryAttributes;
namespace Widgets = DataModel::GUIWidgets;
// A list of name pieces that can be extended with push_back, as the slider does, so a base name
// and its state suffix are kept apart until the image loader gets them.
typedef CSkinParser::NameParts Parts;

namespace {

// The callers rely on a missing attribute comparing unequal, and pick the text to compare by the
// default they want. A test for "true" or "horizontal" leaves an option off until asked for, while
// a negated test for "false", as with "loop" or "anti_alias", leaves it on until it is refused.
bool Equals(const Containers::IConstNamedAttributes& attributes, const char* name, const char* text)
{
    return CNamedAttributes::AttributeEquals(attributes, name, text);
}

// The size of a widget without images: "width" and "height", negative as 0.
Core::C2DSize InvisibleSize(const Containers::IConstNamedAttributes& attributes)
{
    const int width = ReadInt(attributes, "width", -1);
    const int height = ReadInt(attributes, "height", -1);
    return Core::C2DSize(width < 0 ? 0 : width, height < 0 ? 0 : height);
}

// Indexed image setters of a target under the names the image loader expects.
template <class T, class Alpha>
struct TImageSetters
{
    T& target;
    void (T::*plain)(int, Graphics::ISharedImage&, Graphics::ISharedBitmap*);
    void (T::*alpha)(int, Graphics::ISharedImage&, Graphics::ISharedBitmap*, Alpha);

    void SetImage(int index, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask)
    {
        (target.*plain)(index, image, mask);
    }
    // The opacity arrives as an int and is cast to the type the target's method takes, which is
    // why Alpha is a template parameter.
    void SetAlphaImage(int index, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask, int opacity)
    {
        (target.*alpha)(index, image, mask, static_cast<Alpha>(opacity));
    }
};

// The pad size: "width" and "height" where given, else 0 and automatic.
struct SPadSize
{
    explicit SPadSize(const Containers::IConstNamedAttributes& attributes)
        : width(ReadInt(attributes, "width", -1)), height(ReadInt(attributes, "height", -1))
    {
    }
    // The two fields keep -1 for a side that was not given, so a caller can still tell it from a
    // given 0; only this method turns it into 0. With "width" 120 and no "height" the result is
    // 120 by 0, while height itself stays -1.
    Core::C2DSize Size() const { return Core::C2DSize(width != -1 ? width : 0, height != -1 ? height : 0); }

    int width;
    int height;
};

} // namespace

// Frames per strip (at least one: a strip without frames has no frame size)
// and the direction of the frames.
template <class FilmStrip>
static void ApplyFilmStripAttributes(FilmStrip& graphics, const Containers::IConstNamedAttributes& attributes)
{
    // Two frames are assumed when the attribute is missing, and 0 or -3 becomes 1. The callers run
    // this before UpdateSizeFromImage, so that the count and the direction are known when the size
    // is taken from the strip.
    const int images = ReadInt(attributes, "images_count", 2);
    graphics.SetImagesCount(images < 1 ? 1 : images);
    // Only "horizontal" changes the direction; with another value or none the graphics keep the
    // one they were built with.
    if (Equals(attributes, "image_orientation", "horizontal"))
        graphics.SetVerticalStrip(false);
}

// The numbers are the state indices used throughout this code: 0 disabled, 1 normal, 2 focus, 3
// hover, 4 pushed. The normal image has no suffix. The same indices select the text colours in
// CreateParamTextControlElement, so the two have to stay in step.
template <class GraphicsT>
void CSkinUIElementsHandler::LoadStateImages(GraphicsT& graphics, const Attributes& attributes)
{
    LoadStateImage(graphics, attributes, Parts{"image"}, 1);
    LoadStateImage(graphics, attributes, Parts{"image", "_disabled"}, 0);
    LoadStateImage(graphics, attributes, Parts{"image", "_hover"}, 3);
    LoadStateImage(graphics, attributes, Parts{"image", "_focus"}, 2);
    LoadStateImage(graphics, attributes, Parts{"image", "_pushed"}, 4);
}

// The order matters: the images are loaded, then the graphics take their size from them, and only
// then does AddImageWidget read that size for the layout. Adding the widget first would lay it out
// with a size that does not yet come from its images.
template <class Widget>
bool CSkinUIElementsHandler::AddStateImageWidget(Widget* widget, const Attributes& attributes)
{
    LoadStateImages(widget->GetImageGraphics(), attributes);
    widget->GetImageGraphics().SizeToImages();
    return AddImageWidget(widget, attributes, true);
}

template <class Button>
void CSkinUIElementsHandler::ConnectActionById(Button& button, const Attributes& attributes)
{
    // "action" wins over "action_id" when both are present. With neither, id stays null and is
    // queued as it is, together with the model's not-found action, which is also what both callers
    // build their button with.
    const char* id = attributes.GetAttribute("action");
    if (!id)
        id = attributes.GetAttribute("action_id");
    // The holder is a template type, so the typedef gives a short name for both the target type
    // and its Connect method in the queued call.
    typedef Core::TConnectablePointer<DataModel::Objects::IConstAction> Holder;
    QueueConnection<Holder, DataModel::Objects::IConstAction>(
        &button.GetActionHolder(), &Holder::Connect, &GetModel().GetNotFoundAction(), id);
}

// Shared last step of the four text elements. The caller must have applied the drawer attributes
// and set the text or its format beforehand, because the size may be measured here. The result is
// false when the load budget refuses the text, even if the widget itself was added.
bool CSkinUIElementsHandler::AddTextWidget(GUI::ILightWidget* widget, Graphics::CTextDrawer& drawer,
    const Attributes& attributes, bool mouseSensitive, bool parameterText)
{
    const int width = ReadInt(attributes, "width", -1);
    const int height = ReadInt(attributes, "height", -1);
    // Without a given width there is no edge to wrap at, so word breaking is switched off and the
    // text is measured by its own line breaks. The format is copied, changed and set back, which
    // leaves its other flags as they were.
    if (width == -1) {
        Graphics::CTextFormat format = drawer.GetTextFormat();
        format.flags &= ~Graphics::CTextFormat::kWordBreak;
        drawer.SetTextFormat(format);
    }
    // The drawer measures its text once here, with everything applied (ApplyTextDrawerAttributes
    // held its automatic size back); an automatic width is the one it measured. A text of both
    // sides given is not measured at all: a skin may hold tens of thousands.
    drawer.SetAutoSize(width == -1, height == -1);
    // Starts from the attributes, with -1 for a missing side. With "width" 100 and no "height",
    // the text is measured at width 100 and only the height is taken from the result, so a
    // measured 36 gives 100 by 36.
    Core::C2DSize size(width, height);
    // A long text costs its load more than its widget does, and more again when measuring lays it out.
    const bool measures = width == -1 || height == -1;
    // Only the length of the "value" attribute is charged. A text that comes from a string or a
    // parameter usually has no such attribute and then counts as 0 bytes.
    const char* value = attributes.GetAttribute("value");
    const long long held = value ? static_cast<long long>(std::strlen(value)) : 0;
    // Two charges are made: one for the bytes held, and a second for layout when a side has to be
    // measured. The second is capped at kDrawnTextBytes, so a text longer than that pays for
    // holding its full length but for laying out only the cap. If the first is refused, the second
    // is not requested.
    const bool admitted = AdmitBuilt(CLoadBudget::EBuild::kTextValueByte, held)
        && (!measures
            || AdmitBuilt(CLoadBudget::EBuild::kTextByte, std::min<long long>(held, Limits::kDrawnTextBytes)));
    if (measures && admitted) {
        // With an automatic width the drawer already has its size from SetAutoSize, so it is only
        // read back. With a given width the height depends on where the lines wrap, and the text
        // is measured against that width.
        const Core::C2DSize measured = width == -1 ? drawer.GetSize() : drawer.MeasureText(width, nullptr);
        size = Core::C2DSize(width != -1 ? width : measured.cx, height != -1 ? height : measured.cy);
    }
    // A parameter text fixes its cell only when its width is given.
    return AddWidget(widget, attributes, mouseSensitive, size, false, false, !parameterText || width != -1) && admitted;
}

// Builds one of two widgets. With "string_id" it is a viewer connected to a string of the model,
// otherwise a plain text that holds its "value". Both then go through the same drawer and size
// steps, by way of the widget and drawer pointers set in the branches.
bool CSkinUIElementsHandler::CreateTextElement(const Attributes& attributes)
{
    // Each create method here starts with this call, before it reads anything that depends on the
    // current element state, such as the text colour that serves as a default for other colours.
    PushElementState(attributes);
    GUI::ILightWidget* widget = nullptr;
    Graphics::CTextDrawer* drawer = nullptr;
    GUI::LightWidgets::CTextLightWidget* text = nullptr;
    if (attributes.GetAttribute("string_id")) {
        ConstStringObject& placeholder = GetModel().GetNotFoundString();
        auto* viewer = new Widgets::CGUIStringViewer(placeholder, true);
        typedef DataModel::Controls::CStringViewer Viewer;
        // The viewer is built on the model's not-found string and the real one is queued by id.
        // The same placeholder is passed along with the connection.
        QueueConnection<Viewer, ConstStringObject>(
            &viewer->GetViewer(), &Viewer::Connect, &placeholder, attributes.GetAttribute("string_id"));
        widget = viewer;
        drawer = &viewer->GetTextDrawer();
    } else {
        text = new GUI::LightWidgets::CTextLightWidget(true);
        widget = text;
        drawer = &text->GetDrawer();
    }
    const bool ok = ApplyTextDrawerAttributes(*drawer, attributes);
    // text is null for the viewer, whose content comes from the connected string. The plain text
    // gets its value here, before AddTextWidget measures it; a missing attribute becomes an empty
    // text.
    if (text) {
        const char* value = attributes.GetAttribute("value");
        text->GetText().SetValue(value ? value : "");
    }
    // AddTextWidget stands left of the && so that it runs even when the drawer attributes failed.
    // The other way round, a failed attribute would skip the call and the new widget would be
    // handed to nobody.
    return AddTextWidget(widget, *drawer, attributes, false, false) && ok;
}

// Works like the string branch of CreateTextElement, but with a control in place of a viewer, so
// it needs a string object that can be written, and the widget is mouse sensitive. There is no
// branch for a plain "value".
bool CSkinUIElementsHandler::CreateTextFieldElement(const Attributes& attributes)
{
    PushElementState(attributes);
    StringObject& placeholder = GetModel().GetNotFoundString();
    auto* field = new Widgets::CGUIStringEditableViewer(placeholder, true);
    typedef DataModel::Controls::CStringControl Control;
    QueueConnection<Control, StringObject>(
        &field->GetControl(), &Control::Connect, &placeholder, attributes.GetAttribute("string_id"));
    const bool ok = ApplyTextDrawerAttributes(field->GetTextDrawer(), attributes);
    const bool added = AddTextWidget(field, field->GetTextDrawer(), attributes, true, false);
    // The control is registered after the widget was added, so the result of adding is kept in a
    // variable until the return.
    m_skinUI->AddCaptureSource(field->GetControl());
    return ok && added;
}

bool CSkinUIElementsHandler::CreateImageElement(const Attributes& attributes)
{
    PushElementState(attributes);
    auto* widget = new GUI::LightWidgets::CBitmapLightWidget();
    Graphics::CImageGraphics& graphics = widget->GetImage();
    std::unique_ptr<Graphics::ISharedImage> image;
    std::unique_ptr<Graphics::ISharedBitmap> mouseMask;
    // The return value tells which setter fits the loaded image. image may stay empty, and then
    // neither setter is called, but the widget is still sized and added.
    const bool alpha = LoadImageWithMasks(attributes, Parts{"image"}, image, mouseMask);
    if (image) {
        if (alpha)
            graphics.SetAlphaImage(*image, mouseMask.get(), 255);
        else
            graphics.SetImage(*image, mouseMask.get());
    }
    // The flag is kept because it decides more than the draw mode: below, a side without a given
    // length becomes automatic only for a repeated image.
    const bool repeat = Equals(attributes, "repeat", "true");
    if (repeat)
        graphics.SetDrawMode(1);
    // This comes after the repeat test, so an image with both attributes set to "true" ends in
    // draw mode 2, while its missing sides are still automatic.
    if (Equals(attributes, "stretch", "true"))
        graphics.SetDrawMode(2);
    graphics.SizeToImage();
    const int width = ReadInt(attributes, "width", -1);
    const int height = ReadInt(attributes, "height", -1);
    const Core::C2DSize natural = graphics.GetSize();
    // A given side replaces that of the image, each on its own. A repeated image of 40 by 30 with
    // "width" 200 becomes 200 by 30, with a fixed width and an automatic height.
    const Core::C2DSize size(width != -1 ? width : natural.cx, height != -1 ? height : natural.cy);
    return AddWidget(widget, attributes, false, size, width == -1 && repeat, height == -1 && repeat, true);
}

// The box is drawn from nine images, each under its own suffix. The part numbers run over the
// corners first (0 to 3), then the edges (4 to 7), then the centre (8), while the table lists them
// row by row as they lie on screen.
bool CSkinUIElementsHandler::CreateImageGroupBoxElement(const Attributes& attributes)
{
    PushElementState(attributes);
    auto* box = new Widgets::CGUIImageGroupBox();
    // The box graphics have SetPartImage and SetPartAlphaImage rather than the names the loader
    // calls, so the adapter stands between them and the part number takes the place of the state
    // index.
    TImageSetters<Widgets::CImageGroupBoxGraphics, int> parts{box->GetBoxGraphics(),
        &Widgets::CImageGroupBoxGraphics::SetPartImage, &Widgets::CImageGroupBoxGraphics::SetPartAlphaImage};
    static const struct
    {
        const char* suffix;
        int part;
    } kParts[] = {{"_top_left", 0}, {"_top", 4}, {"_top_right", 1}, {"_left", 5}, {"_center", 8}, {"_right", 6},
        {"_bottom_left", 2}, {"_bottom", 7}, {"_bottom_right", 3}};
    for (const auto& part : kParts)
        LoadStateImage(parts, attributes, Parts{"image", part.suffix}, part.part);
    const int width = ReadInt(attributes, "width", -1);
    const int height = ReadInt(attributes, "height", -1);
    // Each missing side is 0 here and is flagged as automatic in the call below, so the images of
    // the box do not decide its size.
    const Core::C2DSize size(width < 0 ? 0 : width, height < 0 ? 0 : height);
    const bool ok = AddWidget(box, attributes, false, size, width == -1, height == -1, true);
    // The graphics get a size here only when both sides are known. With one side automatic, no
    // partial size is set.
    if (width != -1 && height != -1)
        box->GetGraphics().SetSize(Core::C2DSize(width, height));
    return ok;
}

bool CSkinUIElementsHandler::CreateImageParamKnobElement(const Attributes& attributes)
{
    PushElementState(attributes);
    auto* knob = new Widgets::CGUIImageParamKnob(GetModel().GetNotFoundParam());
    Widgets::CParamKnobGraphics& graphics = knob->GetKnobGraphics();
    ConnectParamById(knob->GetControl(), attributes, nullptr);
    // The strip attributes have to be set before the images are loaded and measured below, since
    // the size of the knob is that of one frame and not of the whole strip.
    ApplyFilmStripAttributes(graphics, attributes);
    const bool configured = ApplyParamControlAttributes(knob->GetControl(), attributes, nullptr);
    // The widget keeps its own default range unless one is given; -1 stands for "not given" and is
    // not passed on.
    const int range = ReadInt(attributes, "pixel_range", -1);
    if (range != -1)
        knob->SetPixelRange(range);
    // Called in either case, so a missing or different orientation sets the knob to vertical
    // instead of leaving its default.
    knob->SetHorizontal(Equals(attributes, "orientation", "horizontal"));
    LoadStateImages(graphics, attributes);
    graphics.UpdateSizeFromImage();
    const bool added = AddImageWidget(knob, attributes, true);
    return configured && added;
}

// Uses the same strip graphics and the same order of steps as the knob, but has no pixel range or
// orientation. Instead it has "loop", which is on unless the attribute says "false".
bool CSkinUIElementsHandler::CreateImageParamButtonElement(const Attributes& attributes)
{
    PushElementState(attributes);
    auto* button = new Widgets::CGUIImageParamButton(GetModel().GetNotFoundParam());
    Widgets::CParamKnobGraphics& graphics = button->GetKnobGraphics();
    ConnectParamById(button->GetControl(), attributes, nullptr);
    ApplyFilmStripAttributes(graphics, attributes);
    button->SetLoop(!Equals(attributes, "loop", "false"));
    const bool configured = ApplyParamControlAttributes(button->GetControl(), attributes, nullptr);
    LoadStateImages(graphics, attributes);
    graphics.UpdateSizeFromImage();
    const bool added = AddImageWidget(button, attributes, true);
    return configured && added;
}

// The viewer only shows a parameter, so it is connected through the const variant and the widget
// is not mouse sensitive. That is why just the normal and disabled strips are loaded: hover, focus
// and pushed do not apply.
bool CSkinUIElementsHandler::CreateImageParamMeterElement(const Attributes& attributes)
{
    PushElementState(attributes);
    auto* meter = new Widgets::CGUIImageParamMeter(GetModel().GetNotFoundParam());
    Widgets::CGUIImageParamMeterGraphics& graphics = meter->GetMeterGraphics();
    ConnectConstParamById(meter->GetViewer(), attributes);
    ApplyFilmStripAttributes(graphics, attributes);
    const bool configured = ApplyParamViewerAttributes(meter->GetViewer(), attributes);
    LoadStateImage(graphics, attributes, Parts{"image"}, 1);
    LoadStateImage(graphics, attributes, Parts{"image", "_disabled"}, 0);
    graphics.UpdateSizeFromImage();
    const bool added = AddImageWidget(meter, attributes, false);
    return configured && added;
}

// Shared by the slider and the linear meter, and called once their bar and thumb images are
// loaded. Both drawers are sized to their largest image first, because the size of the whole is
// computed from them.
template <class LinearGraphics>
static void SizeLinearGraphics(LinearGraphics& graphics, const Containers::IConstNamedAttributes& attributes)
{
    graphics.GetBarDrawer().SizeToLargestImage();
    graphics.GetThumbDrawer().SizeToLargestImage();
    const Core::C2DSize computed = graphics.ComputeImageSize();
    // The computed size is set first and stands when no side is given. Otherwise a second call
    // replaces the given sides only: a computed 20 by 200 with "width" 30 becomes 30 by 200.
    graphics.SetSize(computed);
    const int width = ReadInt(attributes, "width", -1);
    const int height = ReadInt(attributes, "height", -1);
    if (width != -1 || height != -1)
        graphics.SetSize(Core::C2DSize(width != -1 ? width : computed.cx, height != -1 ? height : computed.cy));
}

bool CSkinUIElementsHandler::CreateImageParamSliderElement(const Attributes& attributes)
{
    PushElementState(attributes);
    auto* slider = new Widgets::CSkinLinearParamSlider(GetModel().GetNotFoundParam());
    Widgets::CSkinParamLinearSliderGraphics& graphics = slider->GetSliderGraphics();
    ConnectParamById(slider->GetControl(), attributes, nullptr);
    // Unlike "pixel_range" below, a missing count is passed on as -1 and is left to the control to
    // interpret.
    slider->GetControl().SetPositionsCount(ReadInt(attributes, "positions_count", -1));
    slider->SetHorizontal(Equals(attributes, "orientation", "horizontal"));
    const bool configured = ApplyParamControlAttributes(slider->GetControl(), attributes, nullptr);
    graphics.GetBarDrawer().SetMarginBefore(ReadInt(attributes, "margin_before", 0));
    graphics.GetBarDrawer().SetMarginAfter(ReadInt(attributes, "margin_after", 0));
    // Both centre points use -1 for a coordinate that was not given, and each coordinate can be
    // missing on its own.
    graphics.SetBarCenter(Core::C2DPoint(ReadInt(attributes, "h_center", -1), ReadInt(attributes, "v_center", -1)));
    graphics.SetThumbCenter(
        Core::C2DPoint(ReadInt(attributes, "thumb_h_center", -1), ReadInt(attributes, "thumb_v_center", -1)));
    // There is no pushed entry, so a slider has four states where the buttons and knobs have five.
    // The null suffix marks the normal state, whose names are used without an addition.
    static const struct
    {
        const char* suffix;
        int state;
    } kStates[] = {{nullptr, 1}, {"_disabled", 0}, {"_hover", 3}, {"_focus", 2}};
    for (const auto& state : kStates) {
        // Three names are built for each state, with the state suffix last. For "_hover" they are
        // "image" "_hover", "image" "_selected" "_hover" and "thumb_image" "_hover", and each goes
        // to its own catalog under index 3.
        Parts bar{"image"}, selected{"image", "_selected"}, thumb{"thumb_image"};
        if (state.suffix) {
            bar.push_back(state.suffix);
            selected.push_back(state.suffix);
            thumb.push_back(state.suffix);
        }
        LoadStateImage(graphics.GetBarDrawer().m_plainCatalog, attributes, bar, state.state);
        LoadStateImage(graphics.GetBarDrawer().m_selectedCatalog, attributes, selected, state.state);
        LoadStateImage(graphics.GetThumbDrawer().m_catalog, attributes, thumb, state.state);
    }
    SizeLinearGraphics(graphics, attributes);
    const int range = ReadInt(attributes, "pixel_range", -1);
    if (range != -1)
        slider->SetPixelRange(range);
    const bool added = AddImageWidget(slider, attributes, true);
    return configured && added;
}

// The read-only counterpart of the slider: it has the same bar and thumb catalogs, margins and
// sizing, but a viewer in place of a control. Without mouse input it needs only states 1 and 0, so
// the loads are written out instead of looped.
bool CSkinUIElementsHandler::CreateImageParamLinearMeterElement(const Attributes& attributes)
{
    PushElementState(attributes);
    auto* meter = new Widgets::CGUIImageParamLinearMeter(GetModel().GetNotFoundParam());
    Widgets::CGUIImageParamLinearMeterGraphics& graphics = meter->GetMeterGraphics();
    ConnectConstParamById(meter->GetViewer(), attributes);
    graphics.GetBarDrawer().SetHorizontal(Equals(attributes, "orientation", "horizontal"));
    const bool configured = ApplyParamViewerAttributes(meter->GetViewer(), attributes);
    graphics.GetBarDrawer().SetMarginBefore(ReadInt(attributes, "margin_before", 0));
    graphics.GetBarDrawer().SetMarginAfter(ReadInt(attributes, "margin_after", 0));
    LoadStateImage(graphics.GetBarDrawer().m_plainCatalog, attributes, Parts{"image"}, 1);
    LoadStateImage(graphics.GetBarDrawer().m_plainCatalog, attributes, Parts{"image", "_disabled"}, 0);
    LoadStateImage(graphics.GetBarDrawer().m_selectedCatalog, attributes, Parts{"image", "_selected"}, 1);
    LoadStateImage(graphics.GetBarDrawer().m_selectedCatalog, attributes, Parts{"image", "_selected", "_disabled"}, 0);
    LoadStateImage(graphics.GetThumbDrawer().m_catalog, attributes, Parts{"thumb_image"}, 1);
    LoadStateImage(graphics.GetThumbDrawer().m_catalog, attributes, Parts{"thumb_image", "_disabled"}, 0);
    SizeLinearGraphics(graphics, attributes);
    const bool added = AddImageWidget(meter, attributes, false);
    return configured && added;
}

// Here the control attributes are applied before the connection is made, whereas the knob and the
// param button connect first. The invisible switch below keeps the same order as this one.
bool CSkinUIElementsHandler::CreateImageParamToggleSwitchElement(const Attributes& attributes)
{
    PushElementState(attributes);
    auto* toggle = new Widgets::CGUIImageParamToggleSwitch(GetModel().GetNotFoundParam());
    const bool configured = ApplyParamControlAttributes(toggle->GetControl(), attributes, nullptr);
    ConnectParamById(toggle->GetControl(), attributes, nullptr);
    const bool added = AddStateImageWidget(toggle, attributes);
    return configured && added;
}

bool CSkinUIElementsHandler::CreateInvisibleParamToggleSwitchElement(const Attributes& attributes)
{
    PushElementState(attributes);
    auto* toggle = new Widgets::CGUIInvisibleParamToggleSwitch(GetModel().GetNotFoundParam());
    const bool configured = ApplyParamControlAttributes(toggle->GetControl(), attributes, nullptr);
    ConnectParamById(toggle->GetControl(), attributes, nullptr);
    // With no image to take a size from, the area comes from "width" and "height" alone.
    const bool added = AddInvisibleWidget(toggle, attributes);
    return configured && added;
}

// The counterpart of CreateImageParamButtonElement without strip, images or image size;
// connection, loop and control attributes follow in the same order.
bool CSkinUIElementsHandler::CreateInvisibleParamButtonElement(const Attributes& attributes)
{
    PushElementState(attributes);
    auto* button = new Widgets::CGUIInvisibleParamButton(GetModel().GetNotFoundParam());
    ConnectParamById(button->GetControl(), attributes, nullptr);
    button->SetLoop(!Equals(attributes, "loop", "false"));
    const bool configured = ApplyParamControlAttributes(button->GetControl(), attributes, nullptr);
    const bool added = AddInvisibleWidget(button, attributes);
    return configured && added;
}

// Common to the image and the invisible menu button. Besides the control it sets up the formatter
// of the item texts. Both results are stored before the connection, so the parameter is connected
// even if one of them is false.
template <class Menu>
bool CSkinUIElementsHandler::ConfigureMenuButton(Menu& menu, const Attributes& attributes)
{
    const bool configured = ApplyParamControlAttributes(menu.GetControl(), attributes, nullptr);
    const bool format
        = m_modelFactory.CheckValueFormat(menu.GetMenuAction().GetItemTextViewer().GetFormatter(), attributes);
    ConnectParamById(menu.GetControl(), attributes, nullptr);
    return configured && format;
}

bool CSkinUIElementsHandler::CreateImageParamMenuButtonElement(const Attributes& attributes)
{
    PushElementState(attributes);
    auto* menu = new Widgets::CGUIImageParamDropDownList(GetModel().GetNotFoundParam());
    const bool configured = ConfigureMenuButton(*menu, attributes);
    const bool added = AddStateImageWidget(menu, attributes);
    return configured && added;
}

bool CSkinUIElementsHandler::CreateInvisibleParamMenuButtonElement(const Attributes& attributes)
{
    PushElementState(attributes);
    auto* menu = new Widgets::CGUIInvisibleParamDropDownList(GetModel().GetNotFoundParam());
    const bool configured = ConfigureMenuButton(*menu, attributes);
    const bool added = AddInvisibleWidget(menu, attributes);
    return configured && added;
}

// An action button has no parameter, so there are no control attributes to check and the result is
// that of adding the widget.
bool CSkinUIElementsHandler::CreateImageActionButtonElement(const Attributes& attributes)
{
    PushElementState(attributes);
    auto* button = new Widgets::CGUIImageActionButton(&GetModel().GetNotFoundAction());
    ConnectActionById(*button, attributes);
    return AddStateImageWidget(button, attributes);
}

bool CSkinUIElementsHandler::CreateInvisibleActionButtonElement(const Attributes& attributes)
{
    PushElementState(attributes);
    auto* button = new Widgets::CGUIInvisibleActionButton(&GetModel().GetNotFoundAction());
    ConnectActionById(*button, attributes);
    return AddInvisibleWidget(button, attributes);
}

bool CSkinUIElementsHandler::CreateParamTextElement(const Attributes& attributes)
{
    PushElementState(attributes);
    auto* text = new Widgets::CGUIParamTextWidget(GetModel().GetNotFoundParam());
    // The formatter is set up after this and before AddTextWidget, so a measured text is measured
    // with its format in place.
    ConnectConstParamById(text->GetViewer(), attributes);
    const bool drawer = ApplyTextDrawerAttributes(text->GetTextDrawer(), attributes);
    const bool format = m_modelFactory.CheckValueFormat(text->GetViewer().GetFormatter(), attributes);
    // The two last flags say that the widget takes no mouse input and that it is a parameter text,
    // so without a given width its cell is not fixed to the text measured now.
    return AddTextWidget(text, text->GetTextDrawer(), attributes, false, true) && drawer && format;
}

// One widget with two links to the same parameter: the control changes it and the viewer shows it.
// Both have to be connected, or the text would follow a different parameter than the one being
// dragged.
bool CSkinUIElementsHandler::CreateParamTextControlElement(const Attributes& attributes)
{
    PushElementState(attributes);
    auto* text = new Widgets::CGUIParamTextControl(GetModel().GetNotFoundParam(), true);
    ConnectParamById(text->GetControl(), attributes, nullptr);
    ConnectConstParamById(text->GetViewer(), attributes);
    Graphics::CTextDrawer& drawer = text->GetTextGraphics().GetTextDrawer();
    const bool r1 = ApplyTextDrawerAttributes(drawer, attributes);
    const bool r2 = m_modelFactory.CheckValueFormat(text->GetViewer().GetFormatter(), attributes);
    // The colours form a chain of defaults: disabled and hover fall back to normal, focus to
    // hover, and pushed to focus. If only "text_color_hover" is given, as red, then focus and
    // pushed are red too, while disabled stays the normal colour. Each line therefore needs the
    // ones above it.
    const Graphics::CColor normal = StackColor(CurrentTextColor());
    const Graphics::CColor disabled = CNamedAttributes::GetColorAttribute(attributes, "text_color_disabled", normal);
    const Graphics::CColor hover = CNamedAttributes::GetColorAttribute(attributes, "text_color_hover", normal);
    const Graphics::CColor focus = CNamedAttributes::GetColorAttribute(attributes, "text_color_focus", hover);
    const Graphics::CColor pushed = CNamedAttributes::GetColorAttribute(attributes, "text_color_pushed", focus);
    // Indexed by state number, so the entries must stay in the order disabled, normal, focus,
    // hover, pushed. The order array below only sets the sequence of the calls, the same one in
    // which LoadStateImages loads its images.
    const Graphics::CColor colors[] = {disabled, normal, focus, hover, pushed};
    const int order[] = {1, 0, 3, 2, 4};
    for (int state : order)
        text->GetTextGraphics().SetStateTextColor(state, colors[state].r, colors[state].g, colors[state].b);
    const int range = ReadInt(attributes, "pixel_range", -1);
    if (range != -1)
        text->SetPixelRange(range);
    text->SetHorizontal(Equals(attributes, "orientation", "horizontal"));
    const bool r3 = ApplyParamControlAttributes(text->GetControl(), attributes, nullptr);
    return AddTextWidget(text, drawer, attributes, true, true) && r1 && r2 && r3;
}

// The scale depends on the description of a parameter and not on its value, so it is built on the
// parameter information of the placeholder and connected through ConnectParamInfoById.
bool CSkinUIElementsHandler::CreateColorScaleElement(const Attributes& attributes)
{
    PushElementState(attributes);
    auto* scale = new Widgets::CGUIColorScaleViewer(GetModel().GetNotFoundParam().GetInfo());
    ConnectParamInfoById(scale->GetConfig(), attributes, nullptr);
    const bool configured = ApplyParamViewerConfig(scale->GetConfig(), attributes, nullptr);
    Widgets::CColorScaleGraphics& graphics = scale->GetScaleGraphics();
    // Without attributes the scale runs from black to white. CreateSurfaceColorMapElement uses the
    // same defaults, so a map and its scale match when neither names a colour.
    const Graphics::CColor low
        = CNamedAttributes::GetColorAttribute(attributes, "low_color", Graphics::CColor(0, 0, 0));
    const Graphics::CColor high
        = CNamedAttributes::GetColorAttribute(attributes, "high_color", Graphics::CColor(255, 255, 255));
    graphics.SetLowColor(low.r, low.g, low.b);
    graphics.SetHighColor(high.r, high.g, high.b);
    if (Equals(attributes, "orientation", "vertical"))
        graphics.SetVertical(true);
    const bool added = AddSizedWidget(scale, attributes, false);
    return configured && added;
}

// Shared by the plain grid and the curve grid. The origin lines and the main lines default to the
// text colour, the subdivisions to the main colour. With white text and only "color" given as
// grey, the origin is white and both main lines and subdivisions are grey.
void CSkinUIElementsHandler::ApplyGridAttributes(Widgets::CGridGraphics& graphics, const Attributes& attributes)
{
    const Graphics::CColor text = StackColor(CurrentTextColor());
    graphics.SetOriginColor(CNamedAttributes::GetColorAttribute(attributes, "origin_color", text));
    graphics.SetOriginPenStyle(ReadPenStyle(attributes, "origin_pen_style"));
    const Graphics::CColor color = CNamedAttributes::GetColorAttribute(attributes, "color", text);
    graphics.SetColor(color);
    graphics.SetPenStyle(ReadPenStyle(attributes, "pen_style"));
    graphics.SetSubdivColor(CNamedAttributes::GetColorAttribute(attributes, "subdiv_color", color));
    graphics.SetSubdivPenStyle(ReadPenStyle(attributes, "subdiv_pen_style"));
    graphics.SetXSubdivCount(ReadInt(attributes, "x_subdiv_count", 0));
    graphics.SetYSubdivCount(ReadInt(attributes, "y_subdiv_count", 0));
}

// The read-only "x_extra_pixels" and "y_extra_pixels" of a zoomable drawer.
template <class Drawer>
static bool PublishExtraPixels(CSkinUIElementsHandler& handler, Drawer& drawer,
    const Containers::IConstNamedAttributes& attributes, Core::IEventProvider& changed)
{
    // The upper bound is 2 to the power of 31, because a float cannot hold 2147483647 exactly.
    // Both properties share this description and the one change event.
    const CSkinUIElementsHandler::SPropertyInfo extra{nullptr, 1, 0.0f, 2147483648.0f, nullptr, nullptr};
    const bool x = handler.PublishConstParam(
        attributes, nullptr, "x_extra_pixels", &drawer, &Drawer::GetXExtraPixels, &changed, nullptr, nullptr, extra);
    const bool y = handler.PublishConstParam(
        attributes, nullptr, "y_extra_pixels", &drawer, &Drawer::GetYExtraPixels, &changed, nullptr, nullptr, extra);
    // Both calls have finished before they are combined, so a failure for x does not keep y from
    // being published.
    return x && y;
}

bool CSkinUIElementsHandler::CreateCurveGraphElement(const Attributes& attributes)
{
    PushElementState(attributes);
    auto* graph = new Widgets::CGUICurveViewer(GetModel().GetNotFoundCurve());
    ConnectCurveById(graph->GetCurveViewer(), attributes, nullptr);
    // From here on ok collects the results. Each later step is written as "call && ok", with the
    // call on the left, so it runs even after an earlier failure.
    bool ok = ApplyCurveViewerConfig(graph->GetCurveViewer(), attributes, nullptr);
    Widgets::CCurveGraphics& graphics = graph->GetCurveGraphics();
    graphics.SetColor(CNamedAttributes::GetColorAttribute(attributes, "color", StackColor(CurrentTextColor())));
    graphics.SetPenStyle(ReadPenStyle(attributes, "pen_style"));
    // Only "bargraph" selects style 1; a missing or unknown style falls back to 0.
    graphics.SetGraphStyle(Equals(attributes, "graph_style", "bargraph") ? 1 : 0);
    graphics.SetAntiAlias(!Equals(attributes, "anti_alias", "false"));
    graphics.SetSampleRate(CNamedAttributes::GetFloatAttribute(attributes, "sample_rate", 1.0f));
    ok = PublishExtraPixels(*this, graphics, attributes, graphics.GetExtraPixelsChangedEvent()) && ok;
    typedef Widgets::CCurveGraphics G;
    // The attribute was read above as the starting value. This publishes the same setting as a
    // property with a getter and a setter, so it can also be changed later.
    ok = PublishParam(attributes, nullptr, "anti_alias", &graphics, &G::GetAntiAlias, &G::SetAntiAlias, nullptr,
             SPropertyInfo{nullptr, 0, 0.0f, 1.0f, "Off;On", nullptr})
        && ok;
    const bool added = AddSizedWidget(graph, attributes, false);
    return ok && added;
}

bool CSkinUIElementsHandler::CreateXYCurvesGraphElement(const Attributes& attributes)
{
    PushElementState(attributes);
    auto* graph = new Widgets::CXYCurvesViewer(GetModel().GetNotFoundCurve(), GetModel().GetNotFoundCurve());
    // The two curves are told apart by prefix, and the prefixes differ by purpose: the ids use
    // "x_" and "y_", while the viewer settings use "x_curve." and "y_curve.".
    ConnectCurveById(graph->GetXCurveViewer(), attributes, "x_");
    ConnectCurveById(graph->GetYCurveViewer(), attributes, "y_");
    bool ok = ApplyCurveViewerConfig(graph->GetXCurveViewer(), attributes, "x_curve.");
    ok = ApplyCurveViewerConfig(graph->GetYCurveViewer(), attributes, "y_curve.") && ok;
    Widgets::CXYCurvesGraphics& graphics = graph->GetCurvesGraphics();
    typedef Widgets::CXYCurvesGraphics G;
    graphics.SetColor(CNamedAttributes::GetColorAttribute(attributes, "color", StackColor(CurrentTextColor())));
    graphics.SetPenStyle(ReadPenStyle(attributes, "pen_style"));
    // Dots are the default and only "curve" changes that. The labels published below name the dots
    // first and the curve second.
    graphics.SetGraphStyle(Equals(attributes, "graph_style", "curve") ? G::eCurve : G::eDots);
    graphics.SetAntiAlias(!Equals(attributes, "anti_alias", "false"));
    // The drawer keeps one point per position: the count is limited before it allocates.
    graphics.SetPositionsCount(ReadInt(attributes, "positions_count", 1024));
    ok = PublishExtraPixels(*this, graphics, attributes, graphics.GetExtraPixelsChangedEvent()) && ok;
    ok = PublishParam(attributes, nullptr, "anti_alias", &graphics, &G::GetAntiAlias, &G::SetAntiAlias, nullptr,
             SPropertyInfo{nullptr, 0, 0.0f, 1.0f, "Off;On", nullptr})
        && ok;
    // The getter and setter work with an enumeration and not a number, so this goes through
    // PublishEnumParam while the properties around it use PublishParam.
    ok = PublishEnumParam(attributes, "graph_style", &graphics, &G::GetGraphStyle, &G::SetGraphStyle,
             SPropertyInfo{nullptr, 1, 0.0f, 1.0f, "Dots;Curve", nullptr})
        && ok;
    ok = PublishParam(attributes, nullptr, "positions_count", &graphics, &G::GetPositionsCount, &G::SetPositionsCount,
             nullptr, SPropertyInfo{nullptr, 1, 0.0f, 2147483648.0f, nullptr, nullptr})
        && ok;
    const bool added = AddSizedWidget(graph, attributes, false);
    return ok && added;
}

// Combines the curve viewer steps of CreateCurveGraphElement with the grid attributes of
// CreateGridElement; the curve is used to configure the grid and there is no line style of its own
// to read.
bool CSkinUIElementsHandler::CreateCurveGridElement(const Attributes& attributes)
{
    PushElementState(attributes);
    auto* grid = new Widgets::CGUICurveGridViewer(GetModel().GetNotFoundCurve());
    ConnectCurveById(grid->GetCurveViewer(), attributes, nullptr);
    bool ok = ApplyCurveViewerConfig(grid->GetCurveViewer(), attributes, nullptr);
    Widgets::CGridGraphics& graphics = grid->GetGridGraphics();
    ApplyGridAttributes(graphics, attributes);
    ok = PublishExtraPixels(*this, graphics, attributes, graphics.GetExtraPixelsChangedEvent()) && ok;
    const bool added = AddSizedWidget(grid, attributes, false);
    return ok && added;
}

// Follows the pattern of the curve graph with a surface as its source: connect, configure, set the
// drawing options, publish, add. Antialiasing is on by default and the sample rate is 1.
bool CSkinUIElementsHandler::CreateSurfaceColorMapElement(const Attributes& attributes)
{
    PushElementState(attributes);
    auto* map = new Widgets::CGUISurfaceColorMap(GetModel().GetNotFoundSurface());
    ConnectSurfaceById(map->GetSurfaceViewer(), attributes);
    bool ok = ApplySurfaceViewerConfig(map->GetSurfaceViewer(), attributes, nullptr);
    Widgets::CGUISurfaceColorMapDrawer& drawer = map->GetDrawer();
    const Graphics::CColor low
        = CNamedAttributes::GetColorAttribute(attributes, "low_color", Graphics::CColor(0, 0, 0));
    const Graphics::CColor high
        = CNamedAttributes::GetColorAttribute(attributes, "high_color", Graphics::CColor(255, 255, 255));
    drawer.SetLowColor(low.r, low.g, low.b);
    drawer.SetHighColor(high.r, high.g, high.b);
    drawer.SetAntiAlias(!Equals(attributes, "anti_alias", "false"));
    drawer.SetSampleRate(CNamedAttributes::GetFloatAttribute(attributes, "sample_rate", 1.0f));
    ok = PublishExtraPixels(*this, drawer, attributes, drawer.GetExtraPixelsChangedEvents()) && ok;
    const bool added = AddSizedWidget(map, attributes, false);
    return ok && added;
}

bool CSkinUIElementsHandler::CreateGridElement(const Attributes& attributes)
{
    PushElementState(attributes);
    const DataModel::Objects::IConstParamInfo& info = GetModel().GetNotFoundParam().GetInfo();
    // Both axes start on the same placeholder information and are then connected separately below.
    auto* grid = new Widgets::CGUIGrid(info, info);
    Widgets::CGridGraphics& graphics = grid->GetGridGraphics();
    // An axis exists only if its id is given. One without an id is switched off instead of being
    // drawn from the placeholder, so a grid with just "x_param_info_id" has lines for x alone.
    const bool x = attributes.GetAttribute("x_param_info_id") != nullptr;
    const bool y = attributes.GetAttribute("y_param_info_id") != nullptr;
    if (x) {
        ConnectParamInfoById(grid->GetXConfig(), attributes, "x_");
        ApplyParamViewerConfig(grid->GetXConfig(), attributes, "x_");
    } else {
        graphics.SetXAxisEnabled(false);
    }
    if (y) {
        ConnectParamInfoById(grid->GetYConfig(), attributes, "y_");
        ApplyParamViewerConfig(grid->GetYConfig(), attributes, "y_");
    } else {
        graphics.SetYAxisEnabled(false);
        // Reached only when y is missing as well, so the warning appears for a grid with no axis
        // at all and not for one with a single axis. The grid is added in either case.
        if (!x)
            WarnNotConnected("parameter information (x or y)");
    }
    ApplyGridAttributes(graphics, attributes);
    const bool ok = PublishExtraPixels(*this, graphics, attributes, graphics.GetExtraPixelsChangedEvent());
    const bool added = AddSizedWidget(grid, attributes, false);
    return ok && added;
}

// Takes the size from the graphics and marks neither side as automatic, so the caller has to size
// the graphics before this call. "width" and "height" are not read here; a widget that supports
// them works them into its graphics first.
bool CSkinUIElementsHandler::AddImageWidget(
    GUI::ILightWidget* widget, const Attributes& attributes, bool mouseSensitive)
{
    return AddWidget(widget, attributes, mouseSensitive, widget->GetGraphics().GetSize(), false, false, true);
}

// The widget is mouse sensitive in each case, as reacting to the mouse is its only use. A missing
// side has size 0 and is flagged as automatic; a given 0 is also 0 but stays fixed.
bool CSkinUIElementsHandler::AddInvisibleWidget(GUI::ILightWidget* widget, const Attributes& attributes)
{
    return AddWidget(widget, attributes, true, InvisibleSize(attributes), ReadInt(attributes, "width", -1) == -1,
        ReadInt(attributes, "height", -1) == -1, true);
}

// For widgets that draw into whatever area they get. The graphics and the layout receive the same
// size: "width" 120 alone gives 120 by 0 with an automatic height.
bool CSkinUIElementsHandler::AddSizedWidget(
    GUI::ILightWidget* widget, const Attributes& attributes, bool mouseSensitive)
{
    const SPadSize size(attributes);
    widget->GetGraphics().SetSize(size.Size());
    return AddWidget(widget, attributes, mouseSensitive, size.Size(), size.width == -1, size.height == -1, true);
}

// Only logs, and the caller carries on with its unconnected widget. A null element name is
// replaced by an empty one, since a std::string must not be built from a null pointer.
void CSkinUIElementsHandler::WarnNotConnected(const char* what)
{
    const char* element = m_parser->GetCurrentElementName();
    Log(Core::IMessageLog::kWarning, std::string(element ? element : "") + ", not connected to any " + what);
}

bool CSkinUIElementsHandler::CreateXYParamPadElement(const Attributes& attributes)
{
    PushElementState(attributes);
    ParamObject& placeholder = GetModel().GetNotFoundParam();
    // One placeholder serves both axes. An axis without an id is not connected below and stays on
    // it, but its control attributes are still applied.
    auto* pad = new Widgets::CGUIParamMouseCoordinates(placeholder, placeholder);
    const bool x = attributes.GetAttribute("x_param_id") != nullptr;
    const bool y = attributes.GetAttribute("y_param_id") != nullptr;
    if (x)
        ConnectParamById(pad->GetXControl(), attributes, "x_");
    if (y)
        ConnectParamById(pad->GetYControl(), attributes, "y_");
    // One connected axis is enough to use the pad in a single direction, so the warning needs both
    // to be missing.
    if (!x && !y)
        WarnNotConnected("parameter (x or y)");
    const bool r1 = ApplyParamControlAttributes(pad->GetXControl(), attributes, "x_");
    const bool r2 = ApplyParamControlAttributes(pad->GetYControl(), attributes, "y_");
    return AddSizedWidget(pad, attributes, true) && r1 && r2;
}

bool CSkinUIElementsHandler::CreateXYZImageParamJoystickElement(const Attributes& attributes)
{
    PushElementState(attributes);
    ParamObject& placeholder = GetModel().GetNotFoundParam();
    auto* joystick = new Widgets::CGUIImageParamJoystick(placeholder, placeholder, placeholder);
    // Pairs each prefix with its control so that the three axes can share the loops below. The
    // control is held by reference, so the changes reach the joystick itself.
    struct SAxis
    {
        const char* prefix;
        DataModel::Controls::CParamControl& control;
    } axes[] = {{"x_", joystick->GetXControl()}, {"y_", joystick->GetYControl()}, {"z_", joystick->GetZControl()}};
    bool e = true;
    bool any = false;
    for (SAxis& axis : axes) {
        const std::string id = std::string(axis.prefix) + "param_id";
        // A connected axis also gets its enabled parameter. An unconnected one has its control
        // disabled, and for z the joystick is told as well. With only the x and y ids given, the
        // joystick therefore works in two directions.
        if (attributes.GetAttribute(id.c_str())) {
            any = true;
            ConnectParamById(axis.control, attributes, axis.prefix);
            e = m_modelFactory.CreateEnabledParam(axis.control, attributes, axis.prefix) && e;
        } else {
            if (axis.prefix[0] == 'z')
                joystick->SetZEnabled(false);
            axis.control.SetEnabled(false);
        }
    }
    if (!any)
        WarnNotConnected("parameter (x, y or z)");
    bool r = true;
    // This loop covers all three axes, also those disabled above, so a wrong attribute of an
    // unused axis still makes the result false.
    for (SAxis& axis : axes)
        r = ApplyParamControlAttributes(axis.control, attributes, axis.prefix) && r;
    Widgets::CImageJoystickGraphics& graphics = joystick->GetJoystickGraphics();
    // The thumb setters have names of their own, so the adapter is used as in the group box, here
    // with the usual state indices.
    TImageSetters<Widgets::CImageJoystickGraphics, int> thumbs{graphics,
        &Widgets::CImageJoystickGraphics::SetThumbImage, &Widgets::CImageJoystickGraphics::SetThumbAlphaImage};
    LoadStateImage(thumbs, attributes, Parts{"thumb_image"}, 1);
    LoadStateImage(thumbs, attributes, Parts{"thumb_image", "_disabled"}, 0);
    LoadStateImage(thumbs, attributes, Parts{"thumb_image", "_hover"}, 3);
    LoadStateImage(thumbs, attributes, Parts{"thumb_image", "_focus"}, 2);
    LoadStateImage(thumbs, attributes, Parts{"thumb_image", "_pushed"}, 4);
    // The default is the margin the graphics already have, so a missing attribute sets the same
    // value again and changes nothing.
    graphics.SetHMargin(ReadInt(attributes, "h_margin", graphics.GetHMargin()));
    graphics.SetVMargin(ReadInt(attributes, "v_margin", graphics.GetVMargin()));
    return AddSizedWidget(joystick, attributes, true) && e && r;
}

bool CSkinUIElementsHandler::CreateXYZParamScratchPadElement(const Attributes& attributes)
{
    PushElementState(attributes);
    ParamObject& placeholder = GetModel().GetNotFoundParam();
    auto* pad = new Widgets::CParamScratchPad(placeholder, placeholder, placeholder);
    typedef Widgets::CParamScratchPad P;
    // Besides the control, each entry holds pointers to the setter and getter of its pixel range,
    // because the pad has three separately named pairs of them.
    struct SAxis
    {
        const char* prefix;
        DataModel::Controls::CParamControl& control;
        void (P::*setRange)(int);
        int (P::*getRange)() const;
    } axes[] = {{"x_", pad->GetXControl(), &P::SetXPixelRange, &P::GetXPixelRange},
        {"y_", pad->GetYControl(), &P::SetYPixelRange, &P::GetYPixelRange},
        {"z_", pad->GetZControl(), &P::SetZPixelRange, &P::GetZPixelRange}};
    bool any = false;
    for (SAxis& axis : axes) {
        const std::string id = std::string(axis.prefix) + "param_id";
        if (attributes.GetAttribute(id.c_str())) {
            any = true;
            ConnectParamById(axis.control, attributes, axis.prefix);
        } else if (axis.prefix[0] == 'z') {
            pad->SetZEnabled(false);
        }
    }
    if (!any)
        WarnNotConnected("parameter (x, y or z)");
    bool r = true;
    for (SAxis& axis : axes)
        r = ApplyParamControlAttributes(axis.control, attributes, axis.prefix) && r;
    for (SAxis& axis : axes) {
        const std::string name = std::string(axis.prefix) + "pixel_range";
        const int range = ReadInt(attributes, name.c_str(), -1);
        // The attribute is applied before the property is published, so the getter already returns
        // the given range at that point. Without the attribute the pad's own default is what is
        // published.
        if (range != -1)
            (pad->*axis.setRange)(range);
        // Publishes the range for each axis, including a z that was switched off above. The prefix
        // is passed separately from the name, while the attribute read above needs them joined, as
        // in "x_pixel_range".
        r = PublishParam(attributes, axis.prefix, "pixel_range", pad, axis.getRange, axis.setRange, nullptr,
                SPropertyInfo{nullptr, 1, 0.0f, 2147483648.0f, nullptr, nullptr})
            && r;
    }
    return AddSizedWidget(pad, attributes, true) && r;
}

} // namespace SkinEngine
} // namespace Morvik
