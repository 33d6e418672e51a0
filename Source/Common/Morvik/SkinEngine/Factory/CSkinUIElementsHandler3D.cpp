// The 3D view and the 3D objects drawn in it.
#include "Source/Common/Morvik/SkinEngine/Factory/AttributeReading.h"
#include "Source/Common/Morvik/SkinEngine/Factory/CSkinUIElementsHandler.h"
#include "Source/Common/Morvik/SkinEngine/Factory/TConstStringPropertyWrapper.h"
#include "framework/datamodel/CEnumToText.h"
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/gui/opengl/C3DColorSurface.h"
#include "framework/gui/opengl/C3DCompositeObject.h"
#include "framework/gui/opengl/C3DGrid.h"
#include "framework/gui/opengl/C3DXYZCurves.h"
#include "framework/gui/opengl/CGUI3DObjectViewer.h"

#include <memory>

namespace Morvik {
namespace SkinEngine {

using Containers::CNamedAttributes;
using namespace FactoryAttributes;
namespace Widgets = DataModel::GUIWidgets;
using GUI::OpenGL::CGUI3DObjectViewer;
using GUI::OpenGL::I3DObject;

// Gives the object that the next 3D element is attached to: the innermost open one, or the base
// container from m_baseState when the stack is empty. Null means that no 3D view surrounds the
// element. CreateView3DElement goes ahead only on null and Add3DObject only on non-null, so a
// change here affects both checks.
GUI::OpenGL::I3DObject* CSkinUIElementsHandler::Current3DContainer() const
{
    return m_3dContainers.empty() ? m_baseState.base3DContainer : m_3dContainers.back();
}

// Does nothing on an empty stack. Popping destroys nothing, because the stack holds borrowed
// pointers: the viewer received the root, and each object was handed to its parent through
// AddChild.
void CSkinUIElementsHandler::Pop3DContainer()
{
    if (!m_3dContainers.empty())
        m_3dContainers.pop_back();
}

// Publishes one viewpoint value as a float parameter. When PublicationName reports nothing to
// publish it returns true, so an unpublished axis does not count as a failure, and the persistent
// flag then has no effect.
bool CSkinUIElementsHandler::PublishViewpoint(const Attributes& attributes, CGUI3DObjectViewer& viewer,
    const char* property, float (CGUI3DObjectViewer::*getter)() const, void (CGUI3DObjectViewer::*setter)(float),
    int value, float min, float max, bool persistent)
{
    std::string name;
    int flags = 0;
    if (!PublicationName(attributes, nullptr, property, name, flags))
        return true;
    typedef DataModel::TCaptureValueWrapper<CGUI3DObjectViewer, DataModel::Objects::IConstParamInfo,
        DataModel::Objects::CParamInfo, float, float, Core::CEventProvider>
        Wrapper;
    typedef CGUI3DObjectViewer::EValue Value;
    Core::IConstCapture& capture = viewer.GetCapture();
    // The wrapper is tied to the changed event of this one value, picked by the value argument,
    // and to the begin and end events of the viewer's capture. The two null member pointers are
    // cast so that they have the exact type the constructor expects.
    auto* wrapper = new Wrapper(&viewer, getter, setter, static_cast<void (CGUI3DObjectViewer::*)()>(nullptr),
        static_cast<void (CGUI3DObjectViewer::*)()>(nullptr),
        &viewer.GetChangedEventProvider(static_cast<Value>(value)), &capture.GetBeginCaptureEvent(),
        &capture.GetEndCaptureEvent());
    const SPropertyInfo info = {nullptr, 2, min, max, nullptr, nullptr};
    // The current value is read through the getter at this point, so the viewer must already hold
    // its starting viewpoint when this method is called.
    wrapper->GetParamInfo().CopyFrom(*NewPropertyInfo(name, info, (viewer.*getter)()));
    const bool ok = GetModel().RegisterConnectedParam(name.c_str(), wrapper, flags, true);
    if (persistent)
        m_modelFactory.AddPersistentId(name.c_str());
    return ok;
}

bool CSkinUIElementsHandler::CreateView3DElement(const Attributes& attributes)
{
    // This runs before the nesting check, so a refused view has pushed element state too. That is
    // why CloseView3DElement still has a font and a colour to pop for it.
    PushElementState(attributes);
    // A refused viewer pushes nothing more, so its close must pop nothing more.
    if (Current3DContainer()) {
        m_view3DOpened.push_back(false);
        Log(Core::IMessageLog::kError, "Cannot instantiate a 3D viewer within another");
        return false;
    }
    m_view3DOpened.push_back(true);
    // The viewer takes ownership of the root. The raw pointer has to go on the stack before the
    // move, since root.get() would return null afterwards.
    auto root = std::make_unique<GUI::OpenGL::C3DCompositeObject>();
    m_3dContainers.push_back(root.get());
    auto* viewer = new CGUI3DObjectViewer(std::move(root));

    viewer->SetScaleX(CNamedAttributes::GetFiniteFloatAttribute(attributes, "x_ratio", 1.0f));
    viewer->SetScaleY(CNamedAttributes::GetFiniteFloatAttribute(attributes, "y_ratio", 1.0f));
    viewer->SetScaleZ(CNamedAttributes::GetFiniteFloatAttribute(attributes, "z_ratio", 1.0f));
    viewer->SetDefaultTranslationX(CNamedAttributes::GetFiniteFloatAttribute(attributes, "transform.tx", 0.0f));
    viewer->SetDefaultTranslationY(CNamedAttributes::GetFiniteFloatAttribute(attributes, "transform.ty", 0.0f));
    viewer->SetDefaultTranslationZ(CNamedAttributes::GetFiniteFloatAttribute(attributes, "transform.tz", -2.0f));
    viewer->SetDefaultRotationX(CNamedAttributes::GetFiniteFloatAttribute(attributes, "transform.rx", 0.0f));
    viewer->SetDefaultRotationY(CNamedAttributes::GetFiniteFloatAttribute(attributes, "transform.ry", 0.0f));
    viewer->SetDefaultRotationZ(CNamedAttributes::GetFiniteFloatAttribute(attributes, "transform.rz", 0.0f));
    // Must follow the SetDefault calls and come before the publishing below, which reads the
    // current rotation and translation as starting values.
    viewer->ResetView();

    const int width = ReadInt(attributes, "width", -1);
    const int height = ReadInt(attributes, "height", -1);
    // A missing dimension reads as -1, and an explicit -1 is treated the same way. It becomes 0 in
    // the size and is reported separately to AddNativeWidget. For example, width 300 with no
    // height gives a size of 300 by 0, with the two flags false and true.
    viewer->SetSize(Core::C2DSize(width == -1 ? 0 : width, height == -1 ? 0 : height));
    const bool persistent = CNamedAttributes::AttributeEquals(attributes, "persistent_viewpoint", "true");

    bool ok = true;
    // Published names are built from the id, so without one the view is still created and
    // configured but exposes nothing, and persistent_viewpoint is ignored.
    if (!IsEmpty(attributes.GetAttribute("id"))) {
        typedef CGUI3DObjectViewer V;
        const SPropertyInfo ratio = {nullptr, 2, 0.0f, 1.0f, nullptr, nullptr};
        // The call stands to the left of && ok so that it runs even after an earlier failure. If
        // x_ratio fails, y_ratio and z_ratio are still published and ok stays false.
        ok = PublishParam(attributes, nullptr, "x_ratio", viewer, &V::GetScaleX, &V::SetScaleX, nullptr, ratio) && ok;
        ok = PublishParam(attributes, nullptr, "y_ratio", viewer, &V::GetScaleY, &V::SetScaleY, nullptr, ratio) && ok;
        ok = PublishParam(attributes, nullptr, "z_ratio", viewer, &V::GetScaleZ, &V::SetScaleZ, nullptr, ratio) && ok;
        m_skinUI->AddCaptureSource(viewer->GetCapture());
        // Each row keeps a getter, setter and event value together; they must name the same axis,
        // or the parameter would listen to the changes of another one. The last two columns are
        // the published range, such as -20 to 0 for transform.tz, whose default of -2 lies inside
        // it.
        const struct
        {
            const char* property;
            float (V::*getter)() const;
            void (V::*setter)(float);
            V::EValue value;
            float min;
            float max;
        } viewpoint[] = {
            {"transform.rx", &V::GetRotationX, &V::SetRotationX, V::eRotationX, -180.0f, 180.0f},
            {"transform.ry", &V::GetRotationY, &V::SetRotationY, V::eRotationY, -180.0f, 180.0f},
            {"transform.rz", &V::GetRotationZ, &V::SetRotationZ, V::eRotationZ, -180.0f, 180.0f},
            {"transform.tx", &V::GetTranslationX, &V::SetTranslationX, V::eTranslationX, -10.0f, 10.0f},
            {"transform.ty", &V::GetTranslationY, &V::SetTranslationY, V::eTranslationY, -10.0f, 10.0f},
            {"transform.tz", &V::GetTranslationZ, &V::SetTranslationZ, V::eTranslationZ, -20.0f, 0.0f},
        };
        for (const auto& axis : viewpoint) {
            ok = PublishViewpoint(attributes, *viewer, axis.property, axis.getter, axis.setter, axis.value, axis.min,
                     axis.max, persistent)
                && ok;
        }
        // The driver's strings, read each time: empty until the view is open.
        const struct
        {
            const char* property;
            const char* (V::*getter)() const;
        } driver[] = {{"vendor", &V::GetVendor}, {"renderer", &V::GetRenderer}, {"version", &V::GetVersion}};
        for (const auto& text : driver) {
            const std::string name = std::string(attributes.GetAttribute("id")) + "." + text.property;
            // These strings are registered only on request. With the id "view", the names tested
            // are view.vendor, view.renderer and view.version.
            if (GetModel().GetExposure().IsExposureRequested(name.c_str())) {
                ok = GetModel().RegisterConnectedConstString(name.c_str(),
                         new TConstStringPropertyWrapper<V>(viewer, text.getter, name.c_str()),
                         ExposureFlags::kUnrestricted, true)
                    && ok;
            }
        }
    }
    ok = ApplyWidgetAttributes(*viewer, attributes) && ok;
    // The widget is added even when publishing or attributes failed, so a false result does not
    // mean that the view is absent.
    const bool added = AddNativeWidget(viewer, attributes, viewer->GetSize(), width == -1, height == -1, true);
    return added && ok;
}

// Each close takes back the flag its matching create pushed. With a view refused inside another,
// the inner close finds false and leaves the outer root on the container stack; the outer close
// then finds true and pops it.
bool CSkinUIElementsHandler::CloseView3DElement()
{
    const bool opened = !m_view3DOpened.empty() && m_view3DOpened.back();
    if (!m_view3DOpened.empty())
        m_view3DOpened.pop_back();
    if (opened) {
        Pop3DContainer();
        PopContainer();
        PopElementState();
        return true;
    }
    // Only the font and colour were pushed.
    if (!m_fonts.empty())
        m_fonts.pop_back();
    if (!m_textColors.empty())
        m_textColors.pop_back();
    return true;
}

// Pairs with the flag pushed by Add3DObject. Only the container is popped, because 3D objects push
// no font, colour or other element state.
bool CSkinUIElementsHandler::Close3DObjectElement()
{
    const bool opened = !m_3dObjectOpened.empty() && m_3dObjectOpened.back();
    if (!m_3dObjectOpened.empty())
        m_3dObjectOpened.pop_back();
    if (opened)
        Pop3DContainer();
    return true;
}

// Sets the attributes common to all 3D objects, then publishes opacity and visibility if there is
// an id. Position is read once from the attributes and is not published.
bool CSkinUIElementsHandler::Apply3DObjectAttributes(I3DObject& object, const Attributes& attributes)
{
    object.SetOpacity(CNamedAttributes::GetFloatAttribute(attributes, "opacity", 1.0f));
    // Only a match with "false" hides the object; other text, such as "0", leaves it visible.
    object.SetVisible(!CNamedAttributes::AttributeEquals(attributes, "visible", "false"));
    object.SetPosition(CNamedAttributes::GetFloatAttribute(attributes, "x_position", 0.0f),
        CNamedAttributes::GetFloatAttribute(attributes, "y_position", 0.0f),
        CNamedAttributes::GetFloatAttribute(attributes, "z_position", 0.0f));
    if (IsEmpty(attributes.GetAttribute("id")))
        return true;
    const SPropertyInfo opacity = {nullptr, 2, 0.0f, 1.0f, nullptr, nullptr};
    // The choice texts follow the value order, so 0 shows as "false" and 1 as "true".
    const SPropertyInfo visible = {nullptr, 0, 0.0f, 1.0f, "false;true", nullptr};
    bool ok = PublishParam(
        attributes, nullptr, "opacity", &object, &I3DObject::GetOpacity, &I3DObject::SetOpacity, nullptr, opacity);
    ok = PublishParam(
             attributes, nullptr, "visible", &object, &I3DObject::IsVisible, &I3DObject::SetVisible, nullptr, visible)
        && ok;
    return ok;
}

// Hands the object to the current container and makes it the new current one, so elements nested
// inside become its children until Close3DObjectElement. The returned pointer is borrowed, and
// null means refused. The ok argument is overwritten, not combined, so callers must call this
// before gathering other results.
template <class Object>
Object* CSkinUIElementsHandler::Add3DObject(std::unique_ptr<Object> object, const Attributes& attributes, bool& ok)
{
    I3DObject* container = Current3DContainer();
    // A refused object is dropped and pushes nothing, so its close pops nothing.
    m_3dObjectOpened.push_back(container != nullptr);
    if (!container) {
        Log(Core::IMessageLog::kError, "Cannot create 3D Object outside of a 3D Viewer");
        ok = false;
        return nullptr;
    }
    Object* added = object.get();
    container->AddChild(std::move(object));
    m_3dContainers.push_back(added);
    ok = Apply3DObjectAttributes(*added, attributes);
    return added;
}

bool CSkinUIElementsHandler::CreateXYCurves3DElement(const Attributes& attributes)
{
    bool ok = true;
    // The constructor needs two curves before any is connected, so the same placeholder serves for
    // both axes.
    ConstCurveObject& placeholder = GetModel().GetNotFoundCurve();
    auto* curves = Add3DObject(std::make_unique<Widgets::C3DXYZCurves>(placeholder, placeholder), attributes, ok);
    if (!curves)
        return false;
    // Two prefixes are in use per axis: "x_" selects the curve to connect, while "x_curve."
    // selects the settings of its viewer. The connection itself does not affect ok.
    ConnectCurveById(curves->GetXCurveViewer(), attributes, "x_");
    ConnectCurveById(curves->GetYCurveViewer(), attributes, "y_");
    ok = ApplyCurveViewerConfig(curves->GetXCurveViewer(), attributes, "x_curve.") && ok;
    ok = ApplyCurveViewerConfig(curves->GetYCurveViewer(), attributes, "y_curve.") && ok;
    // Without a color attribute the curve takes the current text colour, so it follows the
    // enclosing elements. Only red, green and blue are passed on; transparency comes from the
    // opacity attribute.
    const Graphics::CColor color
        = CNamedAttributes::GetColorAttribute(attributes, "color", StackColor(CurrentTextColor()));
    curves->SetColor(color.r, color.g, color.b);
    curves->SetPositionsCount(CNamedAttributes::GetIntAttribute(attributes, "positions_count", 1024));
    // The upper bound is 2 to the power of 31, as a float cannot hold the largest 32-bit int,
    // 2147483647, exactly.
    const SPropertyInfo count = {nullptr, 1, 0.0f, 2147483648.0f, nullptr, nullptr};
    ok = PublishParam(attributes, nullptr, "positions_count", curves, &Widgets::C3DXYZCurves::GetPositionsCount,
             &Widgets::C3DXYZCurves::SetPositionsCount, nullptr, count)
        && ok;
    return ok;
}

// Missing or unknown text falls back to solid. A null prefix is turned into an empty string first,
// because building a std::string from null is undefined; null thus reads "draw_style" and "x_"
// would read "x_draw_style".
int CSkinUIElementsHandler::GetDrawStyleAttribute(const Attributes& attributes, const char* prefix)
{
    const std::string name = std::string(prefix ? prefix : "") + "draw_style";
    if (CNamedAttributes::AttributeEquals(attributes, name.c_str(), "points"))
        return Widgets::e3DPoints;
    if (CNamedAttributes::AttributeEquals(attributes, name.c_str(), "wireframe"))
        return Widgets::e3DWireframe;
    return Widgets::e3DSolid;
}

bool CSkinUIElementsHandler::CreateColorSurface3DElement(const Attributes& attributes)
{
    bool ok = true;
    auto* surface
        = Add3DObject(std::make_unique<Widgets::C3DColorSurface>(GetModel().GetNotFoundSurface()), attributes, ok);
    if (!surface)
        return false;
    ConnectSurfaceById(surface->GetSurfaceViewer(), attributes);
    ok = ApplySurfaceViewerConfig(surface->GetSurfaceViewer(), attributes, nullptr) && ok;
    const Graphics::CColor low
        = CNamedAttributes::GetColorAttribute(attributes, "low_color", Graphics::CColor(0, 0, 0));
    const Graphics::CColor high
        = CNamedAttributes::GetColorAttribute(attributes, "high_color", Graphics::CColor(255, 255, 255));
    surface->SetLowColor(low.r, low.g, low.b);
    surface->SetHighColor(high.r, high.g, high.b);
    surface->SetDrawStyle(GetDrawStyleAttribute(attributes, nullptr));
    // With firstValue at 1, the texts map to 1 for "wireframe" and 2 for "solid". The "points"
    // style can be chosen by the attribute but is not among the published choices.
    SPropertyInfo style = {nullptr, 1, 1.0f, 2.0f, "wireframe;solid", nullptr};
    style.firstValue = 1;
    ok = PublishParam(attributes, nullptr, "draw_style", surface, &Widgets::C3DColorSurface::GetDrawStyle,
             &Widgets::C3DColorSurface::SetDrawStyle, nullptr, style)
        && ok;
    return ok;
}

bool CSkinUIElementsHandler::CreateGrid3DElement(const Attributes& attributes)
{
    bool ok = true;
    // One placeholder info serves all three axes until ConnectParamInfoById is called for each of
    // them below.
    const DataModel::Objects::IConstParamInfo& info = GetModel().GetNotFoundParam().GetInfo();
    auto* grid = Add3DObject(std::make_unique<Widgets::C3DGrid>(info, info, info), attributes, ok);
    if (!grid)
        return false;
    // The table holds references to the grid's own configurations, so the loop changes the grid
    // directly. The prefix keeps the axes apart in the attributes, and a failure on x does not
    // stop y and z from being set up.
    const struct
    {
        const char* prefix;
        DataModel::Controls::CParamViewerConfig& config;
    } axes[] = {{"x_", grid->GetXConfig()}, {"y_", grid->GetYConfig()}, {"z_", grid->GetZConfig()}};
    for (const auto& axis : axes) {
        ok = ApplyParamViewerConfig(axis.config, attributes, axis.prefix) && ok;
        ConnectParamInfoById(axis.config, attributes, axis.prefix);
    }
    return ok;
}

} // namespace SkinEngine
} // namespace Morvik
