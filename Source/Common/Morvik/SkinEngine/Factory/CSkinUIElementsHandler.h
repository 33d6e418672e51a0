#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CSkinParser.h"
#include "Source/Common/Morvik/SkinEngine/Factory/ISkinUISink.h"
#include "Source/Common/Morvik/SkinEngine/Factory/ISkinWidgetOpenList.h"
#include "Source/Common/Morvik/SkinEngine/Factory/TEnumCaptureValueWrapper.h"
#include "Source/Common/Morvik/SkinEngine/Factory/TReconnectCommand.h"
#include "Source/Common/Morvik/SkinEngine/Model/ISkinModel.h"
#include "Source/Common/Morvik/SkinEngine/Model/TCaptureValueWrapper.h"
#include "Source/Common/Morvik/SkinEngine/Model/TConnectCommand.h"
#include "Source/Common/Morvik/SkinEngine/Model/TConstCaptureValueWrapper.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelFactory.h"
#include "framework/foundation/containers/IConstNamedAttributes.h"
#include "framework/foundation/core/C2DSize.h"
#include "framework/foundation/core/IMessageLog.h"
#include "framework/foundation/core/TIReturnCommand.h"
#include "framework/datamodel/CParamInfo.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/graphics/CSharedFont.h"
#include "framework/graphics/ISharedBitmap.h"
#include "framework/graphics/ISharedImage.h"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <unordered_set>
#include <vector>

namespace Morvik {
namespace DataModel {
namespace Controls {
class CParamControl;
class CCurveViewer;
class CParamViewer;
class CParamViewerConfig;
class CSurfaceViewer;
class IParamViewerConfig;
} // namespace Controls
namespace GUIWidgets {
class CGridGraphics;
class CGUIRulerGraphics;
} // namespace GUIWidgets
} // namespace DataModel
namespace Graphics {
class CFontDescription;
class CTextDrawer;
class IFontDescription;
class ISharedBitmap;
class ISharedImage;
} // namespace Graphics
namespace GUI {
class CResourcesManager;
class IChildCreate;
class ICursor;
class ILightWidget;
class IWidget;
class IWidgetBase;
} // namespace GUI
namespace GUI {
namespace Widgets {
class CTextEditBoxBase;
class CTooltipBase;
} // namespace Widgets
} // namespace GUI
namespace GUI {
namespace OpenGL {
class CGUI3DObjectViewer;
class I3DObject;
} // namespace OpenGL
} // namespace GUI
namespace Layout {
class CGroupLayoutCell;
class CLayoutOptions;
class CTableLayoutCell;
class IGroupLayoutCell;
class ILayoutCell;
class ILayoutOptions;
class ITableLayoutRow;
} // namespace Layout
namespace SkinEngine {

class ISkinUICollectionItemFactoryMaker;

// Builds the widget tree of a "SKIN" section: one open and one close
// operation per element name, the inherited context of the elements in six
// stacks over a base state, the commands that create native widgets once the
// skin is complete, and the connections by identifier run at its end.
class CSkinUIElementsHandler : public virtual ISkinWidgetOpenList
{
public:
    typedef Containers::IConstNamedAttributes Attributes;

    // Where the children of an element are opened: a native widget, a light
    // container, both or none.
    struct SContainer
    {
        GUI::IWidget* widget = nullptr;
        GUI::ILightWidget* light = nullptr;
    };

    // The inherited context in which an element starts; copied per
    // collection item.
    class CHandlerState
    {
    public:
        // The defaults: no group, table or container, the default font, black, light mode.
        CHandlerState() = default;

        Layout::IGroupLayoutCell* baseGroup = nullptr;
        Layout::ILayoutCell* groupPosition = nullptr;
        Layout::CTableLayoutCell* baseTable = nullptr;
        Layout::ITableLayoutRow* tablePosition = nullptr;
        SContainer baseContainer;
        SContainer lastClosed;
        GUI::OpenGL::I3DObject* base3DContainer = nullptr;
        // Shared by the elements that do not change it; never changed in place. Null for the default font,
        // made when the first text needs it (setting the font system up takes seconds on a loaded machine, and
        // the plug-in makes a handler as it is made).
        std::shared_ptr<const Graphics::CSharedFont> font;
        // R in bits 0-7, G in 8-15, B in 16-23.
        uint32_t textColor = 0;
        bool lightMode = true;
    };

    // Over log, parser, the skin UI to fill and the resources (none owned);
    // parentUI is set for collection items only. Registers the vocabulary.
    CSkinUIElementsHandler(Core::IMessageLog* log, CSkinParser* parser, ISkinUISink* skinUI,
        GUI::CResourcesManager* resources, ISkinUISink* parentUI);
    // Deletes pending commands unexecuted.
    ~CSkinUIElementsHandler() override;

    CSkinUIElementsHandler(const CSkinUIElementsHandler&) = delete;
    CSkinUIElementsHandler& operator=(const CSkinUIElementsHandler&) = delete;

    // The open list of another handler, or null for this one's own.
    void SetWidgetOpenList(ISkinWidgetOpenList* list);
    // Whether EndSkin switches the root cell's layout on.
    void SetNotifyRoot(bool notify) { m_notifyRoot = notify; }
    // Where COLLECTION and FOREACH outside MODEL get their item factories
    // (not owned); without one they are model collections.
    void SetCollectionFactoryMaker(ISkinUICollectionItemFactoryMaker* maker) { m_collectionMaker = maker; }

    // Appends a command (owned) under key.
    void Add(const void* key, Core::ICommand* command) override;
    // Deletes the first command under key.
    void Remove(const void* key) override;

    // Registers the MODEL vocabulary, then every element of the skin.
    void RegisterSkinElements();
    // Registers the model's pre-parse handlers, then the first-pass declarations.
    void RegisterPreParseElements();

    // Start and end of a skin built by this handler.
    bool BeginSkin(const Attributes& attributes);
    bool EndSkin();

    // The base state with the current insertion points.
    CHandlerState SaveState() const;
    // The state of the current element.
    CHandlerState CurrentState() const;
    // Installs state as the base state.
    void RestoreState(const CHandlerState& state);
    // Deletes pending commands (the item factories made here let go of them), empties the stacks and resets the
    // model factory.
    void Clear();

    // Font, text colour and nothing else: the first step of every element.
    void PushElementState(const Attributes& attributes);
    // How many attributes change an element's font.
    static constexpr size_t kFontAttributeCount = 9;
    // Applies the font attributes of an element to description.
    static void ApplyFontAttributes(Graphics::IFontDescription& description, const Attributes& attributes);
    // Pops of the stacks (an empty stack is left alone).
    void PopContainer();
    void PopElementState();
    // Pushes a container pair.
    void PushContainer(const SContainer& container) { m_containers.push_back(container); }
    // The last-closed container pair.
    void SetLastClosed(const SContainer& container) { m_lastClosed = container; }

    // Queues the creation of widget's native view in the current container.
    void QueueOpenWidget(GUI::IWidget* widget);
    // Queues the creation of a window of its own (a tooltip) over the current
    // container, for as long as alive has not expired.
    void QueueOpenWindow(GUI::IChildCreate* window, std::weak_ptr<const void> alive);
    // Pen style of a graph attribute: solid 0, dash 1, dot 2, dash_dot 3, dash_dot_dot 4.
    static int ReadPenStyle(const Attributes& attributes, const char* name);

    // count pieces of what built from the file being read, charged to the load (when the parse has one): false
    // once that ran out, which ends the parse.
    bool AdmitBuilt(CLoadBudget::EBuild what, long long count);
    // Common widget steps.
    bool AddWidget(GUI::ILightWidget* widget, const Attributes& attributes, bool mouseSensitive,
        const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool applySize);
    bool ApplyWidgetAttributes(GUI::IWidget& widget, const Attributes& attributes);
    bool ApplyLightWidgetAttributes(GUI::ILightWidget& widget, const Attributes& attributes);
    // Cursor, visibility, focus, enabled state, opacity and their properties.
    bool ApplyCommonAttributes(GUI::IWidgetBase& widget, const Attributes& attributes);
    std::unique_ptr<GUI::ICursor> ApplyCursorAttribute(const Attributes& attributes);
    bool AddSystemWidget(GUI::IWidget* host, const Attributes& attributes, const Core::C2DSize& size, bool autoWidth,
        bool autoHeight, bool applySize);
    Layout::IGroupLayoutCell* CreateLightWidgetCell(GUI::ILightWidget* widget, const Attributes& attributes,
        const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool applySize);
    Layout::IGroupLayoutCell* CreateWidgetCell(GUI::IWidget* widget, const Attributes& attributes,
        const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool applySize);

    // Layout steps shared by every cell.
    bool AddLayoutCell(Layout::IGroupLayoutCell* cell, const Attributes& attributes);
    bool ExposeLayoutCellParams(Layout::ILayoutOptions* options, const Attributes& attributes);
    bool ExposeGroupLayoutParams(Layout::CGroupLayoutCell& cell, const Attributes& attributes);
    bool ExposeGroupCellParams(Layout::IGroupLayoutCell& cell, const Attributes& attributes);

    // Parameter control and viewer configuration.
    bool ApplyParamViewerConfig(
        DataModel::Controls::IParamViewerConfig& config, const Attributes& attributes, const char* prefix);
    bool ApplyParamViewerAttributes(DataModel::Controls::CParamViewer& viewer, const Attributes& attributes);
    bool ApplySurfaceViewerConfig(
        DataModel::Controls::CSurfaceViewer& viewer, const Attributes& attributes, const char* prefix);
    bool ApplyCurveViewerConfig(
        DataModel::Controls::CCurveViewer& viewer, const Attributes& attributes, const char* prefix);
    bool ApplyParamControlAttributes(
        DataModel::Controls::CParamControl& control, const Attributes& attributes, const char* prefix);
    bool PublishControlValue(
        DataModel::Controls::CParamControl& control, const Attributes& attributes, const char* prefix);

    // Deferred connections by identifier (nothing is queued without the attribute).
    void ConnectParamById(
        DataModel::Controls::CParamControl& control, const Attributes& attributes, const char* prefix);
    template <class Viewer>
    void ConnectConstParamById(Viewer& viewer, const Attributes& attributes);
    void ConnectCurveById(DataModel::Controls::CCurveViewer& viewer, const Attributes& attributes, const char* prefix);
    void ConnectSurfaceById(DataModel::Controls::CSurfaceViewer& viewer, const Attributes& attributes);
    void ConnectParamInfoById(
        DataModel::Controls::CParamViewerConfig& config, const Attributes& attributes, const char* prefix);
    template <class Target, class Source, class M>
    void QueueConnection(Target* target, void (M::*connect)(Source*), Source* placeholder, const char* id);
    // Whether a connection by id is queued: none without the attribute; each one is charged to the load as a
    // binding (its first update and its undoing when the skin goes), refused past its bound.
    bool AdmitBinding(const char* id);

    // Image attributes: the image and mouse mask named by parts (either may
    // come back null, owned by the caller); answers whether an alpha mask exists.
    // Without a picture file nothing is looked for further: no mouse mask, false.
    bool LoadImageWithMasks(const Attributes& attributes, const CSkinParser::NameParts& parts,
        std::unique_ptr<Graphics::ISharedImage>& image, std::unique_ptr<Graphics::ISharedBitmap>& mouseMask);
    // Whether the picture file at path may load: one the process holds already costs nothing, another its
    // bytes and pixels of the load's (CParseBudget::AdmitPicture, which warns of a refusal).
    bool AdmitPicture(const char* path);
    // Logs why the picture file at path did not load, once a file.
    void TellPictureFailure(const char* path);
    // One state entry of a target with SetImage / SetAlphaImage (index, image, mask[, alpha]).
    template <class Target>
    bool LoadStateImage(Target& target, const Attributes& attributes, const CSkinParser::NameParts& parts, int index);

    // Text drawer attributes (font, colour, format); always true.
    bool ApplyTextDrawerAttributes(Graphics::CTextDrawer& drawer, const Attributes& attributes);

    // The current font and text colour (top of the stacks, else the base state's).
    const Graphics::CSharedFont& CurrentFont() const;
    const std::shared_ptr<const Graphics::CSharedFont>& CurrentSharedFont() const;
    // The font the open elements set, null for the default one (not made here).
    const std::shared_ptr<const Graphics::CSharedFont>& CurrentSetFont() const;
    uint32_t CurrentTextColor() const;
    // The stacks' depths, for checks after a skin.
    size_t GetStackDepth() const;

    // The model factory reading the MODEL parts.
    CSkinModelFactory& GetModelFactory() { return m_modelFactory; }
    // The skin UI being filled.
    ISkinUISink& GetSkinUI() { return *m_skinUI; }
    // The model elements publish into.
    ISkinModel& GetModel() { return m_skinUI->GetModel(); }
    // The message log.
    Core::IMessageLog* GetLog() const { return m_log; }

    // Whether the element's properties may be published at all: it has an id under which the
    // skin requests something. Without, the publications of an element are skipped as a whole.
    bool MayPublish(const Attributes& attributes);

    // Publication of one property of owner as "<id>.<prefix><property>".
    struct SPropertyInfo
    {
        const char* name; // info name; null gives the object name
        int type; // 0 boolean, 1 integer, 2 float
        float min;
        float max;
        const char* texts; // ";"-separated value texts, or null
        const char* format; // number format when there are no value texts, or null
        int firstValue = 0; // the value of the first value text
    };
    template <class T, class V, class A, class G, class S>
    bool PublishParam(const Attributes& attributes, const char* prefix, const char* property, T* owner,
        V (G::*getter)() const, void (S::*setter)(A), Core::IEventProvider* changed, const SPropertyInfo& info);
    template <class T, class V, class G>
    bool PublishConstParam(const Attributes& attributes, const char* prefix, const char* property, T* owner,
        V (G::*getter)() const, Core::IEventProvider* changed, Core::IEventProvider* begun, Core::IEventProvider* ended,
        const SPropertyInfo& info);

    template <class T, class E, class G, class S>
    bool PublishEnumParam(const Attributes& attributes, const char* property, T* owner, E (G::*getter)() const,
        void (S::*setter)(E), const SPropertyInfo& info);

private:
    typedef bool (CSkinUIElementsHandler::*OpenOperation)(const Attributes&);
    typedef bool (CSkinUIElementsHandler::*CloseOperation)();

    void RegisterStart(const char* name, OpenOperation operation);
    void RegisterEnd(const char* name, CloseOperation operation);
    void Log(int severity, const std::string& text) const;
    // The object name "<id>.<prefix><property>" and its exposure flags; false
    // when nothing is to be published.
    bool PublicationName(
        const Attributes& attributes, const char* prefix, const char* property, std::string& name, int& flags);
    // A parameter info for a property.
    std::unique_ptr<DataModel::Objects::CParamInfo> NewPropertyInfo(
        const std::string& objectName, const SPropertyInfo& info, float defaultValue) const;
    // Adds cell (owned) to the enclosing group or keeps it as an orphan.
    Layout::ILayoutOptions* AttachCell(Layout::ILayoutCell* cell);
    void RunConnectQueue(bool& ok);

    // MODEL inside the skin, counted so that collections there stay model collections.
    bool OpenModelElement(const Attributes& attributes);
    bool CloseModelElement();
    // Ends of COLLECTION and FOREACH: the recorded content becomes the item factory.
    bool CloseCollectionElement();
    bool CloseForEachElement();
    bool EndCollectionElement(bool forEach);

    // Close operations.
    bool CloseWidgetElement();
    bool CloseGroupElement();
    bool CloseTableElement();
    bool CloseTableRowElement();

    // Open operations of the elements.
    bool LoadFontElement(const Attributes& attributes);
    bool OpenColumnElement(const Attributes& attributes);
    bool OpenRowElement(const Attributes& attributes);
    bool OpenCellElement(const Attributes& attributes);
    bool OpenLayerStackElement(const Attributes& attributes);
    bool OpenGroupLayout(const Attributes& attributes, int layoutType);
    bool OpenTableElement(const Attributes& attributes);
    bool OpenTableRowElement(const Attributes& attributes);
    bool CreateTextElement(const Attributes& attributes);
    bool CreateTextFieldElement(const Attributes& attributes);
    bool CreateImageElement(const Attributes& attributes);
    bool CreateImageGroupBoxElement(const Attributes& attributes);
    bool CreateImageParamKnobElement(const Attributes& attributes);
    bool CreateImageParamButtonElement(const Attributes& attributes);
    bool CreateImageParamMeterElement(const Attributes& attributes);
    bool CreateImageParamSliderElement(const Attributes& attributes);
    bool CreateImageParamLinearMeterElement(const Attributes& attributes);
    bool CreateImageParamToggleSwitchElement(const Attributes& attributes);
    bool CreateInvisibleParamToggleSwitchElement(const Attributes& attributes);
    bool CreateInvisibleParamButtonElement(const Attributes& attributes);
    bool CreateImageActionButtonElement(const Attributes& attributes);
    bool CreateInvisibleActionButtonElement(const Attributes& attributes);
    bool CreateParamTextElement(const Attributes& attributes);
    bool CreateParamTextControlElement(const Attributes& attributes);
    bool CreateImageParamMenuButtonElement(const Attributes& attributes);
    bool CreateInvisibleParamMenuButtonElement(const Attributes& attributes);
    template <class Menu>
    bool ConfigureMenuButton(Menu& menu, const Attributes& attributes);
    bool CreateColorScaleElement(const Attributes& attributes);
    bool CreateCurveGraphElement(const Attributes& attributes);
    bool CreateCurveGridElement(const Attributes& attributes);
    bool CreateXYCurvesGraphElement(const Attributes& attributes);
    bool CreateSurfaceColorMapElement(const Attributes& attributes);
    // Grid colours, pen styles and subdivisions of GRID and CURVE_GRID.
    void ApplyGridAttributes(DataModel::GUIWidgets::CGridGraphics& graphics, const Attributes& attributes);
    bool CreateGridElement(const Attributes& attributes);
    bool CreateXYParamPadElement(const Attributes& attributes);
    bool CreateXYZImageParamJoystickElement(const Attributes& attributes);
    bool CreateXYZParamScratchPadElement(const Attributes& attributes);
    // Native widgets made by their element: inserted like a system widget,
    // recorded, and the container of the nested elements.
    bool AddNativeWidget(GUI::IWidget* widget, const Attributes& attributes, const Core::C2DSize& size, bool autoWidth,
        bool autoHeight, bool applySize);
    bool ApplyEditBoxAttributes(GUI::Widgets::CTextEditBoxBase& box, const Attributes& attributes);
    bool CreateTextEditBoxElement(const Attributes& attributes);
    bool CreateParamTextEditBoxElement(const Attributes& attributes);
    // Rulers, curve scales and the zoom selector.
    void ApplyRulerAttributes(
        DataModel::GUIWidgets::CGUIRulerGraphics& graphics, const Attributes& attributes, bool vertical, int margin);
    bool CreateRulerElement(const Attributes& attributes);
    template <class Scale>
    bool CreateCurveScale(Scale* scale, const Attributes& attributes, bool vertical);
    bool CreateCurveXScaleElement(const Attributes& attributes);
    bool CreateCurveYScaleElement(const Attributes& attributes);
    bool CreateXYZoomSelectPadElement(const Attributes& attributes);
    // The 3D view and its objects.
    GUI::OpenGL::I3DObject* Current3DContainer() const;
    void Pop3DContainer();
    bool CreateView3DElement(const Attributes& attributes);
    bool CloseView3DElement();
    bool PublishViewpoint(const Attributes& attributes, GUI::OpenGL::CGUI3DObjectViewer& viewer, const char* property,
        float (GUI::OpenGL::CGUI3DObjectViewer::*getter)() const,
        void (GUI::OpenGL::CGUI3DObjectViewer::*setter)(float), int value, float min, float max, bool persistent);
    bool Apply3DObjectAttributes(GUI::OpenGL::I3DObject& object, const Attributes& attributes);
    template <class Object>
    Object* Add3DObject(std::unique_ptr<Object> object, const Attributes& attributes, bool& ok);
    static int GetDrawStyleAttribute(const Attributes& attributes, const char* prefix);
    bool CreateXYCurves3DElement(const Attributes& attributes);
    bool CreateColorSurface3DElement(const Attributes& attributes);
    bool CreateGrid3DElement(const Attributes& attributes);
    bool Close3DObjectElement();
    // Tooltips: no push, no pop.
    bool CreateTooltipElement(const Attributes& attributes);
    bool CreateParamTooltipElement(const Attributes& attributes);
    bool CloseTooltipElement();
    void ApplyTooltipAttributes(GUI::Widgets::CTooltipBase& tooltip, const Attributes& attributes);
    template <class Tooltip>
    std::weak_ptr<const void> AddTooltip(Tooltip* tooltip);
    // AddWidget with the size of the widget's graphics, fixed.
    bool AddImageWidget(GUI::ILightWidget* widget, const Attributes& attributes, bool mouseSensitive);
    // The size of a pad or graph ("width" and "height", else 0 and automatic), then AddWidget.
    bool AddSizedWidget(GUI::ILightWidget* widget, const Attributes& attributes, bool mouseSensitive);
    // The warning of a pad or grid without any axis identifier ("... not connected to any " + what).
    void WarnNotConnected(const char* what);
    // Text size steps of TEXT and TEXT_FIELD, then AddWidget.
    bool AddTextWidget(GUI::ILightWidget* widget, Graphics::CTextDrawer& drawer, const Attributes& attributes,
        bool mouseSensitive, bool parameterText);
    // Five state images of a pushable image widget's graphics.
    template <class Graphics>
    void LoadStateImages(Graphics& graphics, const Attributes& attributes);
    // The five state images of a pushable image widget, its size from them, then AddImageWidget.
    template <class Widget>
    bool AddStateImageWidget(Widget* widget, const Attributes& attributes);
    // AddWidget of a mouse sensitive widget without images, sized by "width" and "height".
    bool AddInvisibleWidget(GUI::ILightWidget* widget, const Attributes& attributes);
    // The action connection of the action buttons.
    template <class Button>
    void ConnectActionById(Button& button, const Attributes& attributes);

    // First-pass declarations.
    bool PreParseStringElement(const Attributes& attributes);
    bool PreParseParamElement(const Attributes& attributes);
    bool PreParseXYZElement(const Attributes& attributes);
    bool PreParseZoomSelectElement(const Attributes& attributes);
    bool PreParseParamInfoElement(const Attributes& attributes);
    bool PreParseXYZParamInfoElement(const Attributes& attributes);
    bool PreParseCurveElement(const Attributes& attributes);
    bool PreParseSurfaceElement(const Attributes& attributes);
    bool PreParseActionElement(const Attributes& attributes);
    bool PreParseXYCurvesElement(const Attributes& attributes);
    bool PreParseView3DElement(const Attributes& attributes);
    void ExposePrefixed(const Attributes& attributes, const char* const* prefixes, const char* name);

    CSkinParser* m_parser;
    std::vector<Layout::IGroupLayoutCell*> m_groups;
    std::vector<Layout::CTableLayoutCell*> m_tables;
    std::vector<SContainer> m_containers;
    std::vector<GUI::OpenGL::I3DObject*> m_3dContainers;
    // Per open VIEW_3D and 3D object: whether its open pushed what its close pops.
    std::vector<bool> m_view3DOpened;
    std::vector<bool> m_3dObjectOpened;
    // The fonts the open elements set (null: the default font).
    std::vector<std::shared_ptr<const Graphics::CSharedFont>> m_fonts;
    // The default font, once a text needed it.
    mutable std::shared_ptr<const Graphics::CSharedFont> m_defaultFont;
    // The font the last element changing its font made, from which font and by which font
    // attribute values (absent: none).
    std::shared_ptr<const Graphics::CSharedFont> m_lastFontBase;
    std::optional<std::string> m_lastFontValues[kFontAttributeCount];
    std::shared_ptr<const Graphics::CSharedFont> m_lastFont;
    std::vector<uint32_t> m_textColors;
    SContainer m_lastClosed;
    std::vector<std::pair<const void*, std::unique_ptr<Core::ICommand>>> m_openList;
    std::list<std::unique_ptr<Core::TIReturnCommand<bool>>> m_connectQueue;
    Core::IMessageLog* m_log;
    GUI::CResourcesManager* m_resources;
    CSkinModelFactory m_modelFactory;
    ISkinUISink* m_skinUI;
    ISkinUISink* m_parentUI;
    ISkinWidgetOpenList* m_widgetOpenList;
    bool m_notifyRoot = true;
    CHandlerState m_baseState;
    ISkinUICollectionItemFactoryMaker* m_collectionMaker = nullptr;
    // What tooltip fonts start from; made on first use.
    std::unique_ptr<Graphics::CFontDescription> m_tooltipFont;
    int m_modelDepth = 0;
    // The picture files whose failure to load was told.
    std::unordered_set<std::string> m_pictureFailuresTold;
};

template <class Target, class Source, class M>
void CSkinUIElementsHandler::QueueConnection(
    Target* target, void (M::*connect)(Source*), Source* placeholder, const char* id)
{
    // No attribute at all: the control keeps its placeholder and nothing is
    // reported; an empty one is looked up and reported like any other.
    if (!AdmitBinding(id))
        return;
    auto* command = new TConnectCommand<Target, Source>(m_modelFactory.GetDictionary(), target, connect, id);
    // An object that leaves the model (its collection item going) hands the
    // control back to its placeholder before it is destroyed.
    command->SetReleaseTo(m_modelFactory.GetConnectionReleases(), placeholder);
    m_connectQueue.emplace_back(command);
    m_skinUI->AddReconnectCommand(new TReconnectCommand<Target, Source>(target, connect, placeholder));
}

template <class Viewer>
void CSkinUIElementsHandler::ConnectConstParamById(Viewer& viewer, const Attributes& attributes)
{
    QueueConnection<Viewer, ConstParamObject>(&viewer, &Viewer::Connect,
        static_cast<ConstParamObject*>(&GetModel().GetNotFoundParam()), attributes.GetAttribute("param_id"));
}

template <class Target>
bool CSkinUIElementsHandler::LoadStateImage(
    Target& target, const Attributes& attributes, const CSkinParser::NameParts& parts, int index)
{
    std::unique_ptr<Graphics::ISharedImage> image;
    std::unique_ptr<Graphics::ISharedBitmap> mouseMask;
    const bool alpha = LoadImageWithMasks(attributes, parts, image, mouseMask);
    if (!image)
        return false;
    if (alpha)
        target.SetAlphaImage(index, *image, mouseMask.get(), 255);
    else
        target.SetImage(index, *image, mouseMask.get());
    return true;
}

template <class T, class V, class A, class G, class S>
bool CSkinUIElementsHandler::PublishParam(const Attributes& attributes, const char* prefix, const char* property,
    T* owner, V (G::*getter)() const, void (S::*setter)(A), Core::IEventProvider* changed, const SPropertyInfo& info)
{
    std::string name;
    int flags = 0;
    if (!PublicationName(attributes, prefix, property, name, flags))
        return true;
    typedef DataModel::TCaptureValueWrapper<T, DataModel::Objects::IConstParamInfo, DataModel::Objects::CParamInfo, V,
        A, Core::CEventProvider>
        Wrapper;
    auto* wrapper = new Wrapper(owner, getter, setter, changed);
    wrapper->GetParamInfo().CopyFrom(*NewPropertyInfo(name, info, static_cast<float>((owner->*getter)())));
    // Integer properties are sizes, margins and counts: a write from a link
    // or formula stays within what the layout can add up.
    if (std::is_same<A, int>::value)
        wrapper->SetArgumentRange(-32767.0f, 32767.0f);
    return GetModel().RegisterConnectedParam(name.c_str(), wrapper, flags, true);
}

template <class T, class V, class G>
bool CSkinUIElementsHandler::PublishConstParam(const Attributes& attributes, const char* prefix, const char* property,
    T* owner, V (G::*getter)() const, Core::IEventProvider* changed, Core::IEventProvider* begun,
    Core::IEventProvider* ended, const SPropertyInfo& info)
{
    std::string name;
    int flags = 0;
    if (!PublicationName(attributes, prefix, property, name, flags))
        return true;
    typedef DataModel::TConstCaptureValueWrapper<T, DataModel::Objects::IConstParamInfo, DataModel::Objects::CParamInfo,
        V, Core::CEventProvider>
        Wrapper;
    auto* wrapper = new Wrapper(owner, getter, changed, begun, ended);
    wrapper->GetParamInfo().CopyFrom(*NewPropertyInfo(name, info, static_cast<float>((owner->*getter)())));
    return GetModel().RegisterConnectedConstParam(name.c_str(), wrapper, flags, true);
}

template <class T, class E, class G, class S>
bool CSkinUIElementsHandler::PublishEnumParam(const Attributes& attributes, const char* property, T* owner,
    E (G::*getter)() const, void (S::*setter)(E), const SPropertyInfo& info)
{
    std::string name;
    int flags = 0;
    if (!PublicationName(attributes, nullptr, property, name, flags))
        return true;
    auto* wrapper = new TEnumCaptureValueWrapper<T, E>(owner, getter, setter);
    wrapper->GetParamInfo().CopyFrom(*NewPropertyInfo(name, info, static_cast<float>((owner->*getter)())));
    return GetModel().RegisterConnectedParam(name.c_str(), wrapper, flags, true);
}

} // namespace SkinEngine
} // namespace Morvik
