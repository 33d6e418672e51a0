// The steps of CSkinUIElementsHandler that every widget goes through: light
// or system widget, layout cell, common attributes and properties, the
// parameter control configuration, deferred connections and image loading.
#include "Source/Common/Morvik/SkinEngine/Factory/AttributeReading.h"
#include "Source/Common/Morvik/SkinEngine/Factory/CSkinUIElementsHandler.h"
#include "Source/Common/Morvik/SkinEngine/Factory/TOpenWidgetCommand.h"
#include "framework/datamodel/controls/CCurveViewer.h"
#include "framework/datamodel/controls/CParamControl.h"
#include "framework/datamodel/controls/CParamViewer.h"
#include "framework/datamodel/controls/CParamViewerConfig.h"
#include "framework/datamodel/controls/CSurfaceViewer.h"
#include "framework/datamodel/controls/IParamViewerConfig.h"
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/graphics/ImageFile.h"
#include "framework/graphics/CResourcesManager.h"
#include "framework/graphics/CTextDrawer.h"
#include "framework/gui/CLightWidgetLayoutCell.h"
#include "framework/gui/CWidgetLayoutCell.h"
#include "framework/gui/ILightWidget.h"
#include "framework/gui/IWidget.h"

#include <cstring>

namespace Morvik {
namespace SkinEngine {

using Containers::CNamedAttributes;
using namespace FactoryAttributes;
using DataModel::Controls::CParamControl;

namespace {

// Mouse sensitivity: the element's default unless the attribute turns it the other way.
bool ReadMouseSensitive(const Containers::IConstNamedAttributes& attributes, bool sensitiveByDefault)
{
    // A value that is neither word, such as "off", keeps the default in both cases.
    if (sensitiveByDefault)
        return !CNamedAttributes::AttributeEquals(attributes, "mouse_sensitive", "false");
    return CNamedAttributes::AttributeEquals(attributes, "mouse_sensitive", "true");
}

// The "opacity" attribute: a percentage with "%", else a plain number; false when absent or empty.
bool ReadOpacity(const Containers::IConstNamedAttributes& attributes, const char* name, float& opacity)
{
    const char* text = attributes.GetAttribute(name);
    // The caller's variable is left untouched here, so an absent opacity can be told from an
    // explicit one.
    if (IsEmpty(text))
        return false;
    // "50%" and "0.5" both give 0.5. A plain "50" is not taken as a percentage and is clamped to
    // 1, as "150%" is.
    if (std::strchr(text, '%'))
        opacity = CNamedAttributes::GetFloatAttribute(attributes, name, 100.0f) * 0.01f;
    else
        opacity = CNamedAttributes::GetFloatAttribute(attributes, name, 1.0f);
    opacity = ClampUnit(opacity);
    return true;
}

// The attribute name prefix + base in buffer; base itself without a prefix, so that the
// elements of a skin, most without one, build no text for it.
const char* PrefixedName(const char* prefix, const char* base, std::string& buffer)
{
    // The result points either at base or into buffer, so it is valid only until the buffer is
    // changed or destroyed. Prefix "x_" with base "zoom" gives "x_zoom".
    if (!prefix)
        return base;
    buffer.assign(prefix);
    buffer += base;
    return buffer.c_str();
}

// The layout type of a widget cell.
Layout::ELayoutType ReadCellLayoutType(const Containers::IConstNamedAttributes& attributes)
{
    if (CNamedAttributes::AttributeEquals(attributes, "layout_type", "row"))
        return Layout::eHorizontal;
    if (CNamedAttributes::AttributeEquals(attributes, "layout_type", "layer_stack"))
        return Layout::eStack;
    return Layout::eVertical;
}

} // namespace

// The caller owns the cursor returned. Null means that the attribute is absent, that the system
// name is unknown, or that the value names an image file; the last two also log a warning, and the
// widget then keeps the cursor it has.
std::unique_ptr<GUI::ICursor> CSkinUIElementsHandler::ApplyCursorAttribute(const Attributes& attributes)
{
    std::unique_ptr<char[]> value(m_parser->GetFileAttributeWithSuffix(attributes, "cursor", nullptr, nullptr));
    if (!value)
        return nullptr;
    // The marker is searched for anywhere in the value, and whatever follows it is the name:
    // "system::hand" gives "hand", found at index 1.
    if (const char* system = std::strstr(value.get(), "system::")) {
        static const char* const kNames[] = {"normal", "hand", "cross", "wait", "up", "size", "size_h", "size_v",
            "size_up_left", "size_up_right", "no", "working", "Ibeam", "open_hand"};
        const char* name = system + std::strlen("system::");
        // The position in kNames is the number handed to CreateSystemCursor, so the names must
        // keep their order and the bound must match their count. The comparison is exact,
        // including the capital in "Ibeam".
        for (int kind = 0; kind < 14; ++kind) {
            if (std::strcmp(name, kNames[kind]) == 0)
                return std::unique_ptr<GUI::ICursor>(m_resources->CreateSystemCursor(kind));
        }
        Log(Core::IMessageLog::kWarning,
            std::string("'") + name + "': unknown system cursor. Using default cursor instead.");
        return nullptr;
    }
    // The native layer makes no cursor from an image file.
    Log(Core::IMessageLog::kWarning,
        std::string("'") + value.get() + "': could not load cursor. Using default cursor instead.");
    return nullptr;
}

// Last step for both kinds of widget, reached from ApplyWidgetAttributes and
// ApplyLightWidgetAttributes. The attributes are applied before the properties are published, and
// the result only reports the publishing.
bool CSkinUIElementsHandler::ApplyCommonAttributes(GUI::IWidgetBase& widget, const Attributes& attributes)
{
    if (std::unique_ptr<GUI::ICursor> cursor = ApplyCursorAttribute(attributes))
        widget.SetCursor(cursor.get());
    // An absent attribute leaves the widget's own state alone; a present one shows the widget
    // unless it says "false". The automatic focus below follows the same rule.
    if (attributes.GetAttribute("visible"))
        widget.SetVisible(!CNamedAttributes::AttributeEquals(attributes, "visible", "false"));
    if (attributes.GetAttribute("auto_focus"))
        widget.SetAutoFocus(!CNamedAttributes::AttributeEquals(attributes, "auto_focus", "false"));
    m_modelFactory.CreateEnabledParam(widget, attributes, nullptr);
    float opacity = 1.0f;
    if (ReadOpacity(attributes, "opacity", opacity))
        widget.SetOpacity(opacity);
    // Without anything to publish the events are not asked for: that would make them for nobody.
    if (!MayPublish(attributes))
        return true;
    typedef GUI::IObject O;
    GUI::IObject* object = &widget;
    // The chain stops at the first property that fails to publish, so the later ones are then not
    // tried. "mouse_over" is published without a setter, as it can only be read.
    return PublishConstParam(attributes, nullptr, "mouse_over", &widget, &GUI::IWidgetBase::IsMouseOver,
               &widget.GetMouseOverEventProvider(), nullptr, nullptr,
               SPropertyInfo{nullptr, 0, 0.0f, 1.0f, nullptr, nullptr})
        && PublishParam(attributes, nullptr, "focus", object, &O::HasFocus, &O::SetFocus,
            &widget.GetFocusEventProvider(), SPropertyInfo{nullptr, 0, 0.0f, 1.0f, nullptr, nullptr})
        && PublishParam(attributes, nullptr, "opacity", object, &O::GetOpacity, &O::SetOpacity,
            &widget.GetOpacityEventProvider(), SPropertyInfo{nullptr, 2, 0.0f, 1.0f, nullptr, nullptr});
}

bool CSkinUIElementsHandler::ApplyWidgetAttributes(GUI::IWidget& widget, const Attributes& attributes)
{
    // Mode 2 applies unless "offscreen_type" asks for "card", which is 1, or "none", which is 0.
    int offscreen = 2;
    if (CNamedAttributes::AttributeEquals(attributes, "offscreen_type", "card"))
        offscreen = 1;
    else if (CNamedAttributes::AttributeEquals(attributes, "offscreen_type", "none"))
        offscreen = 0;
    widget.SetOffscreenMode(offscreen);
    // These two attributes come after the type and override it: "card" together with
    // buffered="false" ends at mode 0. They can only switch the mode off, since "true" changes
    // nothing.
    for (const char* name : {"anti_flicker", "buffered"}) {
        if (attributes.GetAttribute(name) && !CNamedAttributes::AttributeEquals(attributes, name, "true"))
            widget.SetOffscreenMode(0);
    }
    if (m_skinUI->GetInheritedLevel() >= 2)
        widget.SetAsynchronousRefresh(true);
    return ApplyCommonAttributes(widget, attributes);
}

bool CSkinUIElementsHandler::ApplyLightWidgetAttributes(GUI::ILightWidget& widget, const Attributes& attributes)
{
    // When both names are present, "buffered" alone counts: buffered="false" with
    // anti_flicker="true" does not buffer. Unlike a system widget, a light one gets buffering only
    // on an explicit "true".
    const char* buffered = attributes.GetAttribute("buffered") ? "buffered" : "anti_flicker";
    if (CNamedAttributes::AttributeEquals(attributes, buffered, "true"))
        widget.SetBuffered(true);
    return ApplyCommonAttributes(widget, attributes);
}

// Common body of CreateLightWidgetCell and CreateWidgetCell, which differ only in the cell class.
// Null reports a failure and does not mean that no cell was made: by then it has already been
// passed to AddLayoutCell.
template <class Cell, class Widget>
static Layout::IGroupLayoutCell* CreateCell(CSkinUIElementsHandler& handler, Widget* widget,
    const Containers::IConstNamedAttributes& attributes, const Core::C2DSize& size, bool autoWidth, bool autoHeight,
    bool applySize)
{
    // "margin" is the fallback for both directions: margin 5 with h_margin 2 gives 2 horizontally
    // and 5 vertically.
    const int margin = ReadInt(attributes, "margin", 0);
    auto* cell = new Cell(widget, ReadInt(attributes, "h_margin", margin), ReadInt(attributes, "v_margin", margin),
        ReadInt(attributes, "spacing", 0), ReadCellLayoutType(attributes));
    cell->SetAutoWidth(autoWidth);
    cell->SetAutoHeight(autoHeight);
    // One automatic side is not enough to skip the fixed size: a ruler without a width still
    // passes its fitted size here.
    if (!(autoWidth && autoHeight) && applySize)
        cell->SetFixedSize(size);
    // Both calls run before either result is tested, so a cell whose parameters fail to publish is
    // still added to the layout.
    const bool published = handler.ExposeGroupLayoutParams(*cell, attributes);
    const bool added = handler.AddLayoutCell(cell, attributes);
    if (!(published && added))
        return nullptr;
    typedef Layout::ILayoutCell L;
    // The two names follow the boolean, "Hide" for false and "Show" for true. There is no change
    // event to pass for a cell's visibility.
    if (handler.MayPublish(attributes)
        && !handler.PublishParam(attributes, nullptr, "visible", static_cast<L*>(cell), &L::IsVisible, &L::SetVisible,
            nullptr, CSkinUIElementsHandler::SPropertyInfo{nullptr, 0, 0.0f, 1.0f, "Hide;Show", nullptr}))
        return nullptr;
    return cell;
}

Layout::IGroupLayoutCell* CSkinUIElementsHandler::CreateLightWidgetCell(GUI::ILightWidget* widget,
    const Attributes& attributes, const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool applySize)
{
    return CreateCell<GUI::CLightWidgetLayoutCell>(*this, widget, attributes, size, autoWidth, autoHeight, applySize);
}

Layout::IGroupLayoutCell* CSkinUIElementsHandler::CreateWidgetCell(GUI::IWidget* widget, const Attributes& attributes,
    const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool applySize)
{
    return CreateCell<GUI::CWidgetLayoutCell>(*this, widget, attributes, size, autoWidth, autoHeight, applySize);
}

// Must run while the parent is still on top of the container stack, or the widget would be opened
// inside itself. A light parent is preferred over a system one, and a container with neither
// queues nothing.
void CSkinUIElementsHandler::QueueOpenWidget(GUI::IWidget* widget)
{
    const SContainer& container = m_containers.empty() ? m_baseState.baseContainer : m_containers.back();
    if (container.light)
        m_widgetOpenList->Add(
            widget, new TOpenWidgetCommand<GUI::ILightWidget>(widget, container.light, m_lastClosed.widget));
    else if (container.widget)
        m_widgetOpenList->Add(
            widget, new TOpenWidgetCommand<GUI::IWidget>(widget, container.widget, m_lastClosed.widget));
}

bool CSkinUIElementsHandler::AddSystemWidget(GUI::IWidget* host, const Attributes& attributes,
    const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool applySize)
{
    // AddWidget pushes the host only after this method returns, so the top of the stack is still
    // the parent. An empty stack means the base container.
    const SContainer container = m_containers.empty() ? m_baseState.baseContainer : m_containers.back();
    Layout::IGroupLayoutCell* cell = CreateWidgetCell(host, attributes, size, autoWidth, autoHeight, applySize);
    // A null cell gives a null result from the cast, so a failed cell simply skips this step.
    if (auto* widgetCell = dynamic_cast<GUI::CWidgetLayoutCell*>(cell))
        widgetCell->SetContainerWidget(container.widget);
    QueueOpenWidget(host);
    // The admission stands first, so a widget counts against the budget even when its cell failed.
    return AdmitBuilt(CLoadBudget::EBuild::kWidget, 1) && cell != nullptr;
}

// Single gate to the load budget for widgets and bindings, which also passes on the file being
// parsed. A refusal comes back as false and the callers turn it into their own failure.
bool CSkinUIElementsHandler::AdmitBuilt(CLoadBudget::EBuild what, long long count)
{
    return m_parser->GetBudget().AdmitLoadBuild(what, m_parser->GetCurrentFile(), count);
}

bool CSkinUIElementsHandler::AdmitBinding(const char* id)
{
    // A null id returns before the budget is touched, so an element without a binding costs
    // nothing.
    return id && AdmitBuilt(CLoadBudget::EBuild::kBinding, 1);
}

// Places a new widget by one of two paths: wrapped in a system host, or as a light child of the
// current container. Either way it ends as the top of the container stack, so elements created
// next land inside it. A failure is reported only after all the steps have run.
bool CSkinUIElementsHandler::AddWidget(GUI::ILightWidget* widget, const Attributes& attributes, bool mouseSensitive,
    const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool applySize)
{
    const SContainer current = m_containers.empty() ? m_baseState.baseContainer : m_containers.back();
    // The light path needs all three: a light parent, light mode, and no system_widget="true". A
    // host can still be missing afterwards, which is why the branch below tests host and not this
    // flag.
    const bool system = !current.light || !m_baseState.lightMode
        || CNamedAttributes::AttributeEquals(attributes, "system_widget", "true");
    GUI::IWidget* host = system ? m_skinUI->CreateLightWidgetHost(widget) : nullptr;
    bool result = false;
    if (host) {
        // The skin UI receives the host before its attributes are applied and its cell is made.
        m_skinUI->AddWidget(host);
        const bool applied = ApplyWidgetAttributes(*host, attributes);
        const bool added = AddSystemWidget(host, attributes, size, autoWidth, autoHeight, applySize);
        // Pushed only after AddSystemWidget, which reads the top of the stack as the parent. Both
        // pointers are kept, so children can attach to the light widget while system children find
        // the host.
        m_containers.push_back(SContainer{host, widget});
        result = applied && added;
    } else {
        const bool applied = ApplyLightWidgetAttributes(*widget, attributes);
        const bool cell = CreateLightWidgetCell(widget, attributes, size, autoWidth, autoHeight, applySize);
        // AdmitBuilt is evaluated first, so the widget is counted whatever the attributes and the
        // cell gave.
        result = AdmitBuilt(CLoadBudget::EBuild::kWidget, 1) && applied && cell;
        // A skin UI asked for a host and making none took the widget itself: the
        // container shows it without owning it, or it would be deleted twice.
        if (current.light)
            current.light->AddChild(widget, !system);
        m_skinUI->AddLightWidget(widget);
        m_containers.push_back(SContainer{nullptr, widget});
    }
    // Set on the light widget in both paths, since the host's attributes do not cover it.
    widget->SetMouseSensitive(ReadMouseSensitive(attributes, mouseSensitive));
    return result;
}

// Configures one axis or control, with the prefix telling its attributes apart when an element has
// several. The settings are applied first and the properties published afterwards.
bool CSkinUIElementsHandler::ApplyParamViewerConfig(
    DataModel::Controls::IParamViewerConfig& config, const Attributes& attributes, const char* prefix)
{
    std::string buffer;
    // All names share one buffer, so each must be used before the next is built; two prefixed
    // names in the same call would overwrite each other.
    auto name = [prefix, &buffer](const char* base) { return PrefixedName(prefix, base, buffer); };
    // An explicit -1 makes the control continuous, whatever count the element set before.
    if (attributes.GetAttribute(name("positions_count")))
        config.SetPositionsCount(ReadInt(attributes, name("positions_count"), -1));
    config.SetResponseCurve(CSkinModelFactory::ParseResponseCurve(attributes, name("response_curve")));
    bool ok = m_modelFactory.CreateReverseParam(config, attributes, prefix);
    config.SetZoom(CNamedAttributes::GetFloatAttribute(attributes, name("zoom"), 1.0f));
    config.SetOffset(CNamedAttributes::GetFloatAttribute(attributes, name("offset"), 0.0f));
    // The two flags have opposite defaults: zoom positions stay on unless "false", while the scale
    // is logarithmic only for "log".
    config.SetZoomPositions(!CNamedAttributes::AttributeEquals(attributes, name("zoom_positions"), "false"));
    config.SetLogScale(CNamedAttributes::AttributeEquals(attributes, name("scale"), "log"));
    if (!MayPublish(attributes))
        return ok;
    typedef DataModel::Controls::IParamViewerConfig C;
    // The maximum goes only into the published zoom property; the "zoom" attribute set above is
    // not limited by it.
    const float maxZoom = CNamedAttributes::GetFloatAttribute(attributes, name("max_zoom"), 10.0f);
    // Each publication stands before "&& ok", so one failure does not keep the others from being
    // published. The positions count has no change event to pass, unlike zoom and offset.
    ok = PublishParam(attributes, prefix, "positions_count", &config, &C::GetPositionsCount, &C::SetPositionsCount,
             nullptr, SPropertyInfo{nullptr, 1, 0.0f, 1.0f, nullptr, nullptr})
        && ok;
    ok = PublishParam(attributes, prefix, "zoom", &config, &C::GetZoom, &C::SetZoom, &config.GetZoomChangedEvents(),
             SPropertyInfo{nullptr, 2, 1.0f, maxZoom, nullptr, nullptr})
        && ok;
    ok = PublishParam(attributes, prefix, "offset", &config, &C::GetOffset, &C::SetOffset,
             &config.GetOffsetChangedEvents(), SPropertyInfo{nullptr, 2, 0.0f, 1.0f, nullptr, nullptr})
        && ok;
    return ok;
}

bool CSkinUIElementsHandler::ApplyParamViewerAttributes(
    DataModel::Controls::CParamViewer& viewer, const Attributes& attributes)
{
    bool ok = ApplyParamViewerConfig(viewer, attributes, nullptr);
    if (!MayPublish(attributes))
        return ok;
    typedef DataModel::Controls::CBaseParamViewer V;
    // Published for reading only, with the capture events passed along so that a listener can tell
    // when a gesture on the control begins and ends.
    ok = PublishConstParam(attributes, nullptr, "value", static_cast<V*>(&viewer), &V::GetNormalizedValue,
             &viewer.GetValueChangedEvents(), &viewer.GetCapture().GetBeginCaptureEvent(),
             &viewer.GetCapture().GetEndCaptureEvent(), SPropertyInfo{nullptr, 2, 0.0f, 1.0f, nullptr, nullptr})
        && ok;
    return ok;
}

bool CSkinUIElementsHandler::ApplySurfaceViewerConfig(
    DataModel::Controls::CSurfaceViewer& viewer, const Attributes& attributes, const char* prefix)
{
    // The prefixes add up: "a_" gives "a_x_" for the first axis, and a null prefix gives plain
    // "x_". The temporary strings live until each call returns, which is as long as their pointers
    // are used.
    const std::string p = prefix ? prefix : "";
    bool ok = ApplyParamViewerConfig(viewer.GetXConfig(), attributes, (p + "x_").c_str());
    ok = ApplyParamViewerConfig(viewer.GetYConfig(), attributes, (p + "y_").c_str()) && ok;
    return ApplyParamViewerConfig(viewer.GetZConfig(), attributes, (p + "z_").c_str()) && ok;
}

bool CSkinUIElementsHandler::ApplyCurveViewerConfig(
    DataModel::Controls::CCurveViewer& viewer, const Attributes& attributes, const char* prefix)
{
    const std::string p = prefix ? prefix : "";
    bool ok = ApplyParamViewerConfig(viewer.GetXConfig(), attributes, (p + "x_").c_str());
    // Called before "&& ok", so the second axis is configured even if the first failed.
    ok = ApplyParamViewerConfig(viewer.GetYConfig(), attributes, (p + "y_").c_str()) && ok;
    viewer.SetVertical(CNamedAttributes::AttributeEquals(attributes, "orientation", "vertical"));
    typedef DataModel::Controls::ICurveViewer V;
    return PublishParam(attributes, prefix, "orientation", static_cast<V*>(&viewer), &V::IsVertical, &V::SetVertical,
               nullptr, SPropertyInfo{nullptr, 0, 0.0f, 1.0f, "horizontal;vertical", nullptr})
        && ok;
}

bool CSkinUIElementsHandler::PublishControlValue(
    CParamControl& control, const Attributes& attributes, const char* prefix)
{
    std::string name;
    int flags = 0;
    // Having no name to publish under is a success, not an error.
    if (!PublicationName(attributes, prefix, "value", name, flags))
        return true;
    typedef DataModel::TCaptureValueWrapper<CParamControl, DataModel::Objects::IConstParamInfo,
        DataModel::Objects::CParamInfo, float, float, Core::CEventProvider>
        Wrapper;
    // The wrapper exposes the control itself as a parameter: reading and writing go through its
    // normalized value, and a capture begun on the published parameter becomes a capture of the
    // control.
    auto* wrapper = new Wrapper(&control, &DataModel::Controls::CBaseParamViewer::GetNormalizedValue,
        &CParamControl::SetNormalizedValue, &CParamControl::BeginViewerCapture, &CParamControl::EndViewerCapture,
        &control.GetValueChangedEvents(), &control.GetCapture().GetBeginCaptureEvent(),
        &control.GetCapture().GetEndCaptureEvent());
    wrapper->GetParamInfo().CopyFrom(
        *NewPropertyInfo(name, SPropertyInfo{nullptr, 1, 0.0f, 1.0f, nullptr, nullptr}, control.GetNormalizedValue()));
    return GetModel().RegisterConnectedParam(name.c_str(), wrapper, flags, true);
}

bool CSkinUIElementsHandler::ApplyParamControlAttributes(
    CParamControl& control, const Attributes& attributes, const char* prefix)
{
    bool ok = ApplyParamViewerConfig(control, attributes, prefix);
    std::string fine;
    // The fine ratio is 10 unless given. It needs its own buffer because the one in
    // ApplyParamViewerConfig is gone by now.
    control.SetFineRatio(ReadInt(attributes, PrefixedName(prefix, "fine_ratio", fine), 10));
    ok = PublishControlValue(control, attributes, prefix) && ok;
    // Registered whatever the earlier steps gave, once for each control: the zoom pad calls this
    // method for six controls and so adds six sources.
    m_skinUI->AddCaptureSource(control);
    return ok;
}

void CSkinUIElementsHandler::ConnectParamById(CParamControl& control, const Attributes& attributes, const char* prefix)
{
    std::string name;
    // Only a request is queued here, with the placeholder passed along beside the id.
    QueueConnection<CParamControl, ParamObject>(&control, &CParamControl::Connect, &GetModel().GetNotFoundParam(),
        attributes.GetAttribute(PrefixedName(prefix, "param_id", name)));
}

// Builds its commands by hand where the other Connect methods go through QueueConnection, because
// the target is a parameter's info, set by reference, and not the parameter itself.
void CSkinUIElementsHandler::ConnectParamInfoById(
    DataModel::Controls::CParamViewerConfig& config, const Attributes& attributes, const char* prefix)
{
    std::string name;
    const char* id = attributes.GetAttribute(PrefixedName(prefix, "param_info_id", name));
    // Without an id, or once the budget refuses, the configuration keeps the info it already has.
    if (!AdmitBinding(id))
        return;
    typedef DataModel::Controls::CParamViewerConfig Config;
    typedef DataModel::Objects::IConstParamInfo Info;
    // The placeholder's info outlives every control of the skin.
    auto* placeholder = const_cast<Info*>(&GetModel().GetNotFoundParam().GetInfo());
    auto* command
        = new TConnectByRefCommand<Config, Info>(m_modelFactory.GetDictionary(), &config, &Config::SetParamInfo, id);
    // On release the configuration goes back to the placeholder, so it is not left pointing at an
    // info that is gone. The lambda copies the pointer, which stays valid after this method
    // returns.
    command->SetRelease(m_modelFactory.GetConnectionReleases(),
        [placeholder](Config& object, const char*, Info*) { object.SetParamInfo(*placeholder); });
    m_connectQueue.emplace_back(command);
    // The skin UI gets its own command, apart from the queued one, with the same setter and
    // placeholder.
    m_skinUI->AddReconnectCommand(new TReconnectCommand<Config, Info>(&config, &Config::SetParamInfo, placeholder));
}

void CSkinUIElementsHandler::ConnectCurveById(
    DataModel::Controls::CCurveViewer& viewer, const Attributes& attributes, const char* prefix)
{
    std::string name;
    typedef DataModel::Controls::CCurveViewer Viewer;
    // The cast gives the placeholder the const type that the viewer connects to, as the surface
    // version below does too.
    QueueConnection<Viewer, ConstCurveObject>(&viewer, &Viewer::Connect,
        static_cast<ConstCurveObject*>(&GetModel().GetNotFoundCurve()),
        attributes.GetAttribute(PrefixedName(prefix, "curve_id", name)));
}

void CSkinUIElementsHandler::ConnectSurfaceById(
    DataModel::Controls::CSurfaceViewer& viewer, const Attributes& attributes)
{
    typedef DataModel::Controls::CSurfaceViewer Viewer;
    QueueConnection<Viewer, ConstSurfaceObject>(&viewer, &Viewer::Connect,
        static_cast<ConstSurfaceObject*>(&GetModel().GetNotFoundSurface()), attributes.GetAttribute("surface_id"));
}

// The result tells whether an alpha mask was used, not whether the picture loaded: it is false for
// a good picture without a mask, and can be true with a null image. Callers must test image
// itself. The early returns leave both output pointers as they were.
bool CSkinUIElementsHandler::LoadImageWithMasks(const Attributes& attributes, const CSkinParser::NameParts& parts,
    std::unique_ptr<Graphics::ISharedImage>& image, std::unique_ptr<Graphics::ISharedBitmap>& mouseMask)
{
    std::unique_ptr<char[]> imagePath(m_parser->FindFileAttribute(attributes, parts));
    // A file that is not there loads nothing: the cache is not asked, so a skin naming
    // thousands of missing pictures costs it neither file-system calls nor entries, and
    // the masks of no picture are not looked for.
    if (!imagePath || !m_parser->FileExists(imagePath.get()))
        return false;
    // Asked before any decoding, so a refused picture costs no more than the reading of its
    // header.
    if (!AdmitPicture(imagePath.get()))
        return false;
    std::unique_ptr<char[]> maskPath(m_parser->FindFileAttributeWithSuffix(attributes, parts, {"_mask"}));
    // A mask that is missing or refused by the budget does not stop the picture, which is then
    // composed without it.
    const bool alpha = maskPath && m_parser->FileExists(maskPath.get()) && AdmitPicture(maskPath.get());
    Graphics::CGraphicResourcesManager& cache = m_resources->m_graphicResources;
    // A stop while a picture decodes ends it there, and the parse with it.
    const Core::CStopCheck stop = m_parser->GetBudget().AsStopCheck();
    image.reset(cache.GetComposedImage(imagePath.get(), alpha ? maskPath.get() : nullptr, stop));
    // A picture can be composed although its mask failed, so the mask is checked even after
    // success; TellPictureFailure stays silent when no failure is recorded for the path.
    if (!image)
        TellPictureFailure(imagePath.get());
    else if (alpha)
        TellPictureFailure(maskPath.get());
    // The mouse mask is a separate file, looked for with both suffixes, and it is tried even when
    // the picture itself failed to decode.
    std::unique_ptr<char[]> mousePath(m_parser->FindFileAttributeWithSuffix(attributes, parts, {"_mouse", "_mask"}));
    if (mousePath && m_parser->FileExists(mousePath.get()) && AdmitPicture(mousePath.get())) {
        mouseMask.reset(cache.GetMaskBitmap(mousePath.get(), stop));
        if (!mouseMask)
            TellPictureFailure(mousePath.get());
    }
    return alpha;
}

bool CSkinUIElementsHandler::AdmitPicture(const char* path)
{
    // A cached picture is already decoded, so using it again is not charged.
    if (m_resources->m_graphicResources.IsImageCached(path))
        return true;
    // The pixels its header tells, which its decoding costs whatever its bytes.
    const Core::C2DSize size = Graphics::ReadImageFileSize(path);
    // The width is widened before the product: 70000 by 70000 is 4,900,000,000, more than a 32-bit
    // integer holds.
    return m_parser->GetBudget().AdmitPicture(path, static_cast<long long>(size.cx) * size.cy);
}

// Callers may ask after a success as well, since a path without a recorded failure logs nothing.
void CSkinUIElementsHandler::TellPictureFailure(const char* path)
{
    const char* failure = m_resources->m_graphicResources.GetFailure(path);
    // insert reports true only the first time, so a picture used by many elements is warned about
    // once. A path without a failure is not inserted, which lets a later failure still be told.
    if (!failure || !m_pictureFailuresTold.insert(path).second)
        return;
    Log(Core::IMessageLog::kWarning, std::string(path) + ": the picture does not load (" + failure + ").");
}

bool CSkinUIElementsHandler::ApplyTextDrawerAttributes(Graphics::CTextDrawer& drawer, const Attributes& attributes)
{
    // Not measured for each attribute: AddTextWidget turns the automatic size on again.
    drawer.SetAutoSize(false, false);
    drawer.SetSharedFont(CurrentSharedFont());
    const uint32_t color = CurrentTextColor();
    // The colour is unpacked from the lowest byte up and the top byte is ignored: 0x00332211 gives
    // the components 0x11, 0x22 and 0x33.
    drawer.SetTextColor(Graphics::CColor(
        static_cast<uint8_t>(color), static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color >> 16)));
    drawer.SetTransparent(true);
    Graphics::CTextFormat format;
    format.flags = 0;
    // The two flags are independent: with neither attribute the flags are 1, with only
    // "word_break" they are 3, and with both they are 2.
    if (!CNamedAttributes::AttributeEquals(attributes, "multiline", "true"))
        format.flags |= 1;
    if (CNamedAttributes::AttributeEquals(attributes, "word_break", "true"))
        format.flags |= 2;
    // Centred is the default in both directions, so an absent or unknown alignment, horizontal
    // here or vertical below, stays at 1.
    format.hAlign = 1;
    if (CNamedAttributes::AttributeEquals(attributes, "text_h_align", "left"))
        format.hAlign = 0;
    else if (CNamedAttributes::AttributeEquals(attributes, "text_h_align", "right"))
        format.hAlign = 2;
    format.vAlign = 1;
    if (CNamedAttributes::AttributeEquals(attributes, "text_v_align", "top"))
        format.vAlign = 0;
    else if (CNamedAttributes::AttributeEquals(attributes, "text_v_align", "bottom"))
        format.vAlign = 2;
    drawer.SetTextFormat(format);
    return true;
}

} // namespace SkinEngine
} // namespace Morvik
