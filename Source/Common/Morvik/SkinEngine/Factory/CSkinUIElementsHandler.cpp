/*
 * Turns the elements of a skin file into layout cells, widgets and model links by registering
 * start and end operations with the parser. Each start operation reads its context (group, table,
 * container, font, text colour) from the tops of stacks over a base state, and the matching end
 * operation pops what the start pushed. Work that has to wait for the complete skin is kept in two
 * queues, one of connections by identifier and one of widget openings, which EndSkin runs in that
 * order. A separate first pass registers operations that only announce which model objects the
 * elements refer to. Collections record their content as a template and hand it to an item
 * factory, together with a copy of the current context where the items become widgets.
 */
#include "Source/Common/Morvik/SkinEngine/Factory/CSkinUIElementsHandler.h"

#include "Source/Common/Morvik/SkinEngine/Core/CTemplateRootNode.h"
#include "Source/Common/Morvik/SkinEngine/Factory/AttributeReading.h"
#include "Source/Common/Morvik/SkinEngine/Factory/ISkinUICollectionItemFactoryMaker.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelCollectionItemFactory.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelVocabulary.h"
#include "framework/datamodel/CEnumToText.h"
#include "framework/datamodel/CParamValueToText.h"
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/foundation/core/TArgReturnCommand.h"
#include "framework/foundation/core/TReturnCommand.h"
#include "framework/graphics/CFontDescription.h"
#include "framework/graphics/CResourcesManager.h"
#include "framework/graphics/Fonts.h"
#include "framework/gui/layout/CTableLayoutCell.h"
#include "framework/gui/layout/IGroupLayoutCell.h"

#include <cmath>
#include <cstring>

namespace Morvik {
namespace SkinEngine {

using Containers::CNamedAttributes;
using namespace FactoryAttributes;

namespace {

// The graphics default font, regular weight, not underlined.
Graphics::CSharedFont DefaultFont()
{
    Graphics::CFontDescription description;
    const Graphics::IFontDescription& base = Graphics::GetDefaultUIFont();
    description.SetFaceName(base.GetFaceName());
    description.SetWidth(base.GetWidth());
    description.SetHeight(base.GetHeight());
    description.SetQuality(base.GetQuality());
    description.SetItalic(base.IsItalic());
    description.SetEscapement(base.GetEscapement());
    // Weight and underline are set rather than copied, so text starts regular and plain whatever
    // the default UI font has; italic, quality and escapement do follow it.
    description.SetWeight(400);
    description.SetUnderline(false);
    return Graphics::CSharedFont(GUI::CResourcesManager::GetInstance()->GetFontManager(), description);
}

// Takes the class constant, so that this table, the arrays filled from it and m_lastFontValues
// have one length and can be compared index by index. A new font attribute needs a higher
// constant, an entry in the table and a step in ApplyFontAttributes.
constexpr size_t kFontAttributeCount = CSkinUIElementsHandler::kFontAttributeCount;

// The attributes ApplyFontAttributes reads.
const char* const kFontAttributes[kFontAttributeCount] = {"font_face", "font_size", "font_height", "font_width",
    "font_weight", "text_decoration", "font_style", "font_quality", "font_escapement"};

// The values of the font attributes (null when absent); false when there is none.
bool ReadFontAttributes(const Containers::IConstNamedAttributes& attributes, const char* (&values)[kFontAttributeCount])
{
    // Every slot is written, also when the answer is false. An attribute that is present but empty
    // has a non-null value and therefore counts as set.
    bool any = false;
    for (size_t i = 0; i < kFontAttributeCount; ++i) {
        values[i] = attributes.GetAttribute(kFontAttributes[i]);
        any = any || values[i];
    }
    return any;
}

} // namespace

// skinUI must not be null, as its model is fetched at once; parentUI may be. The model factory is
// given the parameters and not m_skinUI or m_parentUI, because those members are declared after
// m_modelFactory and have no value yet when it is constructed.
CSkinUIElementsHandler::CSkinUIElementsHandler(Core::IMessageLog* log, CSkinParser* parser, ISkinUISink* skinUI,
    GUI::CResourcesManager* resources, ISkinUISink* parentUI)
    : m_parser(parser)
    , m_log(log)
    , m_resources(resources)
    , m_modelFactory(log, parser, &skinUI->GetModel(), parentUI ? &parentUI->GetModel() : nullptr)
    , m_skinUI(skinUI)
    , m_parentUI(parentUI)
    , m_widgetOpenList(this)
{
    Clear();
    RegisterSkinElements();
}

CSkinUIElementsHandler::~CSkinUIElementsHandler()
{
    // Clear calls the collection maker if one was set, so the maker has to be alive still when
    // this handler goes, or must be reset to null before.
    Clear();
}

void CSkinUIElementsHandler::SetWidgetOpenList(ISkinWidgetOpenList* list)
{
    // EndSkin runs only the commands in this handler's own list. What is added to another list
    // waits for the owner of that list to run it.
    m_widgetOpenList = list ? list : this;
}

void CSkinUIElementsHandler::Add(const void* key, Core::ICommand* command)
{
    // The key is only compared by address and never followed. Nothing stops a key from occurring
    // twice; each entry then runs, in the order of adding.
    m_openList.emplace_back(key, std::unique_ptr<Core::ICommand>(command));
}

void CSkinUIElementsHandler::Remove(const void* key)
{
    // The removed command is destroyed without being run, and a key that is not in the list
    // changes nothing. The return directly after erase matters, because erase invalidates the
    // iterator.
    for (auto it = m_openList.begin(); it != m_openList.end(); ++it) {
        if (it->first == key) {
            m_openList.erase(it);
            return;
        }
    }
}

void CSkinUIElementsHandler::Log(int severity, const std::string& text) const
{
    if (m_log)
        m_log->AddMessage(severity, text.c_str(), 0);
}

void CSkinUIElementsHandler::RegisterStart(const char* name, OpenOperation operation)
{
    // The command holds the address of this handler, so the parser must not meet a registered
    // element after the handler is destroyed.
    m_parser->RegisterStartElementHandler(
        name, new Core::TArgReturnCommand<CSkinUIElementsHandler, bool, const Attributes&>(this, operation));
}

void CSkinUIElementsHandler::RegisterEnd(const char* name, CloseOperation operation)
{
    m_parser->RegisterEndElementHandler(name, new Core::TReturnCommand<CSkinUIElementsHandler, bool>(this, operation));
}

void CSkinUIElementsHandler::RegisterSkinElements()
{
    typedef CSkinUIElementsHandler H;
    // The model factory registers first, so that the MODEL start and the MODEL, COLLECTION and
    // FOREACH ends registered at the bottom come after its own registrations for the model
    // vocabulary.
    m_modelFactory.RegisterParseHandlers();
    struct SElement
    {
        const char* name;
        OpenOperation open;
        // Null for an element whose start leaves nothing on the stacks, as with LOAD_FONT; no end
        // operation is registered then.
        CloseOperation close;
    };
    // The close operation has to match what the open operation pushes. CloseWidgetElement pops one
    // container, font, text colour and group, so an element paired with it must push one of each
    // or its parent loses an entry.
    static const SElement kElements[] = {
        {"LOAD_FONT", &H::LoadFontElement, nullptr},
        {"COLUMN", &H::OpenColumnElement, &H::CloseGroupElement},
        {"ROW", &H::OpenRowElement, &H::CloseGroupElement},
        {"CELL", &H::OpenCellElement, &H::CloseGroupElement},
        {"LAYER_STACK", &H::OpenLayerStackElement, &H::CloseGroupElement},
        {"TABLE", &H::OpenTableElement, &H::CloseTableElement},
        {"TABLE_ROW", &H::OpenTableRowElement, &H::CloseTableRowElement},
        {"IMAGE_GROUP_BOX", &H::CreateImageGroupBoxElement, &H::CloseWidgetElement},
        {"TEXT", &H::CreateTextElement, &H::CloseWidgetElement},
        {"TEXT_FIELD", &H::CreateTextFieldElement, &H::CloseWidgetElement},
        {"TEXT_EDIT_BOX", &H::CreateTextEditBoxElement, &H::CloseWidgetElement},
        {"IMAGE", &H::CreateImageElement, &H::CloseWidgetElement},
        {"IMAGE_PARAM_BUTTON", &H::CreateImageParamButtonElement, &H::CloseWidgetElement},
        {"IMAGE_PARAM_TOGGLE_SWITCH", &H::CreateImageParamToggleSwitchElement, &H::CloseWidgetElement},
        {"INVISIBLE_PARAM_TOGGLE_SWITCH", &H::CreateInvisibleParamToggleSwitchElement, &H::CloseWidgetElement},
        {"IMAGE_PARAM_SLIDER", &H::CreateImageParamSliderElement, &H::CloseWidgetElement},
        {"IMAGE_PARAM_METER", &H::CreateImageParamMeterElement, &H::CloseWidgetElement},
        {"IMAGE_PARAM_LINEAR_METER", &H::CreateImageParamLinearMeterElement, &H::CloseWidgetElement},
        {"IMAGE_PARAM_KNOB", &H::CreateImageParamKnobElement, &H::CloseWidgetElement},
        {"IMAGE_PARAM_MENU_BUTTON", &H::CreateImageParamMenuButtonElement, &H::CloseWidgetElement},
        {"INVISIBLE_PARAM_MENU_BUTTON", &H::CreateInvisibleParamMenuButtonElement, &H::CloseWidgetElement},
        {"XYZ_PARAM_SCRATCH_PAD", &H::CreateXYZParamScratchPadElement, &H::CloseWidgetElement},
        {"XYZ_IMAGE_PARAM_JOYSTICK", &H::CreateXYZImageParamJoystickElement, &H::CloseWidgetElement},
        {"XY_PARAM_PAD", &H::CreateXYParamPadElement, &H::CloseWidgetElement},
        {"XY_ZOOM_SELECT_PAD", &H::CreateXYZoomSelectPadElement, &H::CloseWidgetElement},
        {"PARAM_TEXT", &H::CreateParamTextElement, &H::CloseWidgetElement},
        {"PARAM_TEXT_EDIT_BOX", &H::CreateParamTextEditBoxElement, &H::CloseWidgetElement},
        {"INVISIBLE_PARAM_BUTTON", &H::CreateInvisibleParamButtonElement, &H::CloseWidgetElement},
        {"PARAM_TEXT_CONTROL", &H::CreateParamTextControlElement, &H::CloseWidgetElement},
        {"PARAM_TOOLTIP", &H::CreateParamTooltipElement, &H::CloseTooltipElement},
        {"TOOLTIP", &H::CreateTooltipElement, &H::CloseTooltipElement},
        {"RULER", &H::CreateRulerElement, &H::CloseWidgetElement},
        {"COLOR_SCALE", &H::CreateColorScaleElement, &H::CloseWidgetElement},
        {"GRID", &H::CreateGridElement, &H::CloseWidgetElement},
        {"CURVE_GRAPH", &H::CreateCurveGraphElement, &H::CloseWidgetElement},
        {"XY_CURVES_GRAPH", &H::CreateXYCurvesGraphElement, &H::CloseWidgetElement},
        {"CURVE_GRID", &H::CreateCurveGridElement, &H::CloseWidgetElement},
        {"CURVE_XSCALE", &H::CreateCurveXScaleElement, &H::CloseWidgetElement},
        {"CURVE_YSCALE", &H::CreateCurveYScaleElement, &H::CloseWidgetElement},
        {"SURFACE_COLORMAP_2DPLOT", &H::CreateSurfaceColorMapElement, &H::CloseWidgetElement},
        {"IMAGE_ACTION_BUTTON", &H::CreateImageActionButtonElement, &H::CloseWidgetElement},
        {"INVISIBLE_ACTION_BUTTON", &H::CreateInvisibleActionButtonElement, &H::CloseWidgetElement},
        {"VIEW_3D", &H::CreateView3DElement, &H::CloseView3DElement},
        {"XY_CURVES_3D", &H::CreateXYCurves3DElement, &H::Close3DObjectElement},
        {"COLOR_SURFACE_3D", &H::CreateColorSurface3DElement, &H::Close3DObjectElement},
        {"GRID_3D", &H::CreateGrid3DElement, &H::Close3DObjectElement},
    };
    for (const SElement& element : kElements) {
        RegisterStart(element.name, element.open);
        if (element.close)
            RegisterEnd(element.name, element.close);
    }
    // The starts of COLLECTION and FOREACH stay the model factory's.
    RegisterStart(ModelVocabulary::kModel, &H::OpenModelElement);
    RegisterEnd(ModelVocabulary::kModel, &H::CloseModelElement);
    RegisterEnd(ModelVocabulary::kCollection, &H::CloseCollectionElement);
    RegisterEnd(ModelVocabulary::kForEach, &H::CloseForEachElement);
}

bool CSkinUIElementsHandler::OpenModelElement(const Attributes& attributes)
{
    // The parser calls the end of an element whatever its start answered.
    ++m_modelDepth;
    return m_modelFactory.OnModelStart(attributes);
}

bool CSkinUIElementsHandler::CloseModelElement()
{
    // A stray end must not take the count below zero: from -1 the next MODEL would only reach 0,
    // and EndCollectionElement would treat the collections inside it as lying outside a model.
    if (m_modelDepth > 0)
        --m_modelDepth;
    // Linking happens at the end of each MODEL, nested ones included, and once more in EndSkin for
    // what was declared since.
    return m_modelFactory.LinkObjects();
}

bool CSkinUIElementsHandler::CloseCollectionElement()
{
    return EndCollectionElement(false);
}

bool CSkinUIElementsHandler::CloseForEachElement()
{
    return EndCollectionElement(true);
}

// Shared end of both collection elements. Their start operations belong to the model factory; here
// the recorded content is taken from the parser, wrapped in an item factory and given back to the
// model factory, which has kept the collections waiting for it.
bool CSkinUIElementsHandler::EndCollectionElement(bool forEach)
{
    // The unique_ptr frees the recording on the early return below. A template that is not a
    // CTemplateRootNode makes the cast give null and is taken as having content.
    std::unique_ptr<IParsedTemplate> recorded(m_parser->StopRecording(nullptr));
    // An element without content makes no item factory.
    auto* root = dynamic_cast<CTemplateRootNode*>(recorded.get());
    if (!recorded || (root && root->GetChildCount() == 0)) {
        // An empty collection is dropped without failing the parse. The pending collections are
        // forgotten as well, so that they do not stay waiting for a factory that will not come.
        m_modelFactory.ForgetPendingCollections();
        return true;
    }
    // Ownership leaves this method here: the content goes to the maker or to the model item
    // factory, so no path below may delete it.
    IParsedTemplate* content = recorded.release();
    ISkinCollectionItemFactory* factory = nullptr;
    // Both conditions are needed for a collection of widgets: a maker must be set and no MODEL may
    // be open. With a depth of 1 or more the items are plain model objects even when a maker
    // exists.
    if (m_collectionMaker && m_modelDepth == 0) {
        // The maker, not this handler, keeps track of the item factories, so
        // one the model factory deletes (no collection pending) is never
        // touched from here.
        ISkinUISink& parent = m_parentUI ? *m_parentUI : *m_skinUI;
        // CurrentState is passed by value at this moment, so the items are later built with the
        // fonts, containers and insertion points that apply here and not with those at the end of
        // the skin.
        factory = m_collectionMaker->MakeFactory(
            parent, content, CurrentState(), *m_parser, m_widgetOpenList, m_modelFactory.GetCollectionBudget());
        // The maker may decline. That is handled like an empty element: no failure, but no
        // collection is left pending.
        if (!factory) {
            m_modelFactory.ForgetPendingCollections();
            return true;
        }
    } else {
        // When this handler builds a collection item, the nested collection is owned by the model
        // of the parent UI and not by the item's own model.
        ISkinModel& owner = m_parentUI ? m_parentUI->GetModel() : GetModel();
        factory = new CSkinModelCollectionItemFactory(
            owner, content, *m_parser, m_modelFactory.GetCollectionBudget(), m_modelFactory.GetRecorderBudget());
    }
    return forEach ? m_modelFactory.SetForEachItemFactory(factory) : m_modelFactory.SetCollectionItemFactory(factory);
}

void CSkinUIElementsHandler::RegisterPreParseElements()
{
    typedef CSkinUIElementsHandler H;
    // Only start operations are registered for this pass. They push nothing on the stacks, so no
    // end operation is needed to undo them.
    m_modelFactory.RegisterPreParseHandlers();
    struct SDeclaration
    {
        const char* name;
        OpenOperation declare;
    };
    // Maps each element to the operation that knows its reference attributes. An element that
    // gains a new kind of identifier must be entered here too, or the first pass will not expose
    // the object it refers to.
    static const SDeclaration kDeclarations[] = {
        {"TEXT", &H::PreParseStringElement},
        {"TEXT_FIELD", &H::PreParseStringElement},
        {"TEXT_EDIT_BOX", &H::PreParseStringElement},
        {"TOOLTIP", &H::PreParseStringElement},
        {"IMAGE_PARAM_BUTTON", &H::PreParseParamElement},
        {"IMAGE_PARAM_TOGGLE_SWITCH", &H::PreParseParamElement},
        {"INVISIBLE_PARAM_TOGGLE_SWITCH", &H::PreParseParamElement},
        {"IMAGE_PARAM_SLIDER", &H::PreParseParamElement},
        {"IMAGE_PARAM_METER", &H::PreParseParamElement},
        {"IMAGE_PARAM_LINEAR_METER", &H::PreParseParamElement},
        {"IMAGE_PARAM_KNOB", &H::PreParseParamElement},
        {"IMAGE_PARAM_MENU_BUTTON", &H::PreParseParamElement},
        {"INVISIBLE_PARAM_MENU_BUTTON", &H::PreParseParamElement},
        {"PARAM_TEXT", &H::PreParseParamElement},
        {"PARAM_TEXT_EDIT_BOX", &H::PreParseParamElement},
        {"INVISIBLE_PARAM_BUTTON", &H::PreParseParamElement},
        {"PARAM_TEXT_CONTROL", &H::PreParseParamElement},
        {"PARAM_TOOLTIP", &H::PreParseParamElement},
        {"XYZ_PARAM_SCRATCH_PAD", &H::PreParseXYZElement},
        {"XYZ_IMAGE_PARAM_JOYSTICK", &H::PreParseXYZElement},
        {"XY_PARAM_PAD", &H::PreParseXYZElement},
        {"XY_ZOOM_SELECT_PAD", &H::PreParseZoomSelectElement},
        {"COLOR_SCALE", &H::PreParseParamInfoElement},
        {"RULER", &H::PreParseParamInfoElement},
        {"GRID", &H::PreParseXYZParamInfoElement},
        {"GRID_3D", &H::PreParseXYZParamInfoElement},
        {"CURVE_GRAPH", &H::PreParseCurveElement},
        {"XY_CURVES_GRAPH", &H::PreParseXYCurvesElement},
        {"CURVE_GRID", &H::PreParseCurveElement},
        {"CURVE_XSCALE", &H::PreParseCurveElement},
        {"CURVE_YSCALE", &H::PreParseCurveElement},
        {"SURFACE_COLORMAP_2DPLOT", &H::PreParseSurfaceElement},
        {"COLOR_SURFACE_3D", &H::PreParseSurfaceElement},
        {"IMAGE_ACTION_BUTTON", &H::PreParseActionElement},
        {"INVISIBLE_ACTION_BUTTON", &H::PreParseActionElement},
        {"XY_CURVES_3D", &H::PreParseXYCurvesElement},
        {"VIEW_3D", &H::PreParseView3DElement},
    };
    for (const SDeclaration& declaration : kDeclarations)
        RegisterStart(declaration.name, declaration.declare);
}

void CSkinUIElementsHandler::ExposePrefixed(const Attributes& attributes, const char* const* prefixes, const char* name)
{
    // The prefix array must end with a null pointer, which is the only thing that stops the loop.
    // The prefix "x_" with the name "param_id" asks for the attribute "x_param_id".
    for (; *prefixes; ++prefixes) {
        const std::string attribute = std::string(*prefixes) + name;
        m_modelFactory.ExposeAttributeObject(attributes, attribute.c_str());
    }
}

bool CSkinUIElementsHandler::PreParseStringElement(const Attributes& attributes)
{
    // Like the other first-pass operations this answers true whatever the attributes hold, so a
    // missing or wrong reference does not end the first pass.
    m_modelFactory.ExposeAttributeObject(attributes, "string_id");
    return true;
}

bool CSkinUIElementsHandler::PreParseParamElement(const Attributes& attributes)
{
    m_modelFactory.ExposeAttributeObject(attributes, "param_id");
    return true;
}

bool CSkinUIElementsHandler::PreParseXYZElement(const Attributes& attributes)
{
    // The z name is looked for on XY_PARAM_PAD as well, since that element shares this operation
    // with the XYZ pads.
    static const char* const kPrefixes[] = {"x_", "y_", "z_", nullptr};
    ExposePrefixed(attributes, kPrefixes, "param_id");
    return true;
}

bool CSkinUIElementsHandler::PreParseZoomSelectElement(const Attributes& attributes)
{
    // Each axis has three parameters here: the value, its zoom and its offset. The names tried
    // therefore run from "x_param_id" to "y_offset_param_id", six in all.
    static const char* const kPrefixes[] = {"x_", "y_", "x_zoom_", "y_zoom_", "x_offset_", "y_offset_", nullptr};
    ExposePrefixed(attributes, kPrefixes, "param_id");
    return true;
}

bool CSkinUIElementsHandler::PreParseParamInfoElement(const Attributes& attributes)
{
    m_modelFactory.ExposeAttributeObject(attributes, "param_info_id");
    return true;
}

bool CSkinUIElementsHandler::PreParseXYZParamInfoElement(const Attributes& attributes)
{
    static const char* const kPrefixes[] = {"x_", "y_", "z_", nullptr};
    ExposePrefixed(attributes, kPrefixes, "param_info_id");
    return true;
}

bool CSkinUIElementsHandler::PreParseCurveElement(const Attributes& attributes)
{
    m_modelFactory.ExposeAttributeObject(attributes, "curve_id");
    return true;
}

bool CSkinUIElementsHandler::PreParseSurfaceElement(const Attributes& attributes)
{
    m_modelFactory.ExposeAttributeObject(attributes, "surface_id");
    return true;
}

bool CSkinUIElementsHandler::PreParseActionElement(const Attributes& attributes)
{
    // An action may be named by either attribute, so both are exposed.
    m_modelFactory.ExposeAttributeObject(attributes, "action_id");
    m_modelFactory.ExposeAttributeObject(attributes, "action");
    return true;
}

bool CSkinUIElementsHandler::PreParseXYCurvesElement(const Attributes& attributes)
{
    static const char* const kPrefixes[] = {"x_", "y_", nullptr};
    ExposePrefixed(attributes, kPrefixes, "curve_id");
    return true;
}

bool CSkinUIElementsHandler::PreParseView3DElement(const Attributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    // The six coordinates are requested only for a view that has an id to name them by and asks
    // for persistence with exactly "true".
    if (IsEmpty(id) || !CNamedAttributes::AttributeEquals(attributes, "persistent_viewpoint", "true"))
        return true;
    static const char* const kViewpoint[]
        = {".transform.tx", ".transform.ty", ".transform.tz", ".transform.rx", ".transform.ry", ".transform.rz"};
    // For a view with the id "main" this requests "main.transform.tx" to "main.transform.rz". The
    // leading dot is part of each table entry.
    for (const char* part : kViewpoint)
        GetModel().GetExposure().RequestExposure((std::string(id) + part).c_str());
    return true;
}

bool CSkinUIElementsHandler::BeginSkin(const Attributes& attributes)
{
    // The skin's own attributes are read as those of a model start, but m_modelDepth is left
    // alone. Collections directly in the skin thus count as outside MODEL and can reach the
    // collection maker.
    const bool ok = m_modelFactory.OnModelStart(attributes);
    if (m_parentUI)
        m_skinUI->SetInheritedLevel(m_parentUI->GetInheritedLevel());
    return ok;
}

void CSkinUIElementsHandler::RunConnectQueue(bool& ok)
{
    // Runs in document order; a command is deleted once it ran.
    while (!m_connectQueue.empty()) {
        // The command is taken off the queue before it runs, so the queue no longer refers to it
        // if running it adds others.
        std::unique_ptr<Core::TIReturnCommand<bool>> command = std::move(m_connectQueue.front());
        m_connectQueue.pop_front();
        // Execute has to stand on the left of &&. The other way round, the first failure would
        // short-circuit the rest, and the remaining connections would be removed without having
        // been made.
        ok = command->Execute() && ok;
    }
}

// The order of the steps matters: objects are linked first, then controls are connected to them,
// then the root layout is switched on, and only then are the native widgets opened. A failure in
// the first two is reported in the result but does not stop the later steps.
bool CSkinUIElementsHandler::EndSkin()
{
    bool ok = m_modelFactory.LinkObjects();
    RunConnectQueue(ok);
    // Only the group of the base state is activated, and only if there is one. Groups still on the
    // stack are not looked at.
    if (m_baseState.baseGroup && m_notifyRoot)
        m_baseState.baseGroup->SetActive(true);
    Log(Core::IMessageLog::kInformation, "Building widgets...");
    // A command may queue no further ones, but keep the loop safe if it does.
    while (!m_openList.empty()) {
        // Moving the command out and erasing its entry before running it keeps it alive on its
        // own, even if it calls Add or Remove on this list and moves the entries.
        std::unique_ptr<Core::ICommand> command = std::move(m_openList.front().second);
        m_openList.erase(m_openList.begin());
        if (command)
            command->Execute();
    }
    // The queue is finished, so whatever the maker handed this list to must stop using it; the
    // handler may be destroyed before the collections are.
    if (m_collectionMaker)
        m_collectionMaker->ForgetOpenList(this);
    return ok;
}

CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::SaveState() const
{
    // Starts from the base state and ignores the tops of the stacks, unlike CurrentState. Only the
    // last closed container and the insertion points are refreshed, as these move while children
    // are added.
    CHandlerState state = m_baseState;
    state.lastClosed = m_lastClosed;
    state.groupPosition = state.baseGroup ? state.baseGroup->GetInsertionPoint() : nullptr;
    state.tablePosition = state.baseTable ? state.baseTable->GetRowInsertionPoint() : nullptr;
    return state;
}

CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::CurrentState() const
{
    // Members without a stack, such as lightMode, come from the base state unchanged. For the
    // others the innermost open element wins and the base state fills in when a stack is empty.
    CHandlerState state = m_baseState;
    state.baseGroup = m_groups.empty() ? m_baseState.baseGroup : m_groups.back();
    state.baseTable = m_tables.empty() ? m_baseState.baseTable : m_tables.back();
    state.baseContainer = m_containers.empty() ? m_baseState.baseContainer : m_containers.back();
    state.lastClosed = m_lastClosed;
    state.base3DContainer = Current3DContainer();
    // Stays null while the default font applies, so taking a state does not cause that font to be
    // made.
    state.font = CurrentSetFont();
    state.textColor = CurrentTextColor();
    state.groupPosition = state.baseGroup ? state.baseGroup->GetInsertionPoint() : nullptr;
    state.tablePosition = state.baseTable ? state.baseTable->GetRowInsertionPoint() : nullptr;
    return state;
}

void CSkinUIElementsHandler::RestoreState(const CHandlerState& state)
{
    // The stacks are not touched. Entries still on them keep precedence over the new base state,
    // so a state only takes full effect when they are empty.
    m_baseState = state;
    // A saved position of null leaves the cell's present insertion point as it is instead of
    // resetting it.
    if (m_baseState.baseGroup && state.groupPosition)
        m_baseState.baseGroup->SetInsertionPoint(state.groupPosition);
    if (m_baseState.baseTable && state.tablePosition)
        m_baseState.baseTable->SetRowInsertionPoint(state.tablePosition);
    m_lastClosed = state.lastClosed;
}

// Empties what a load in progress has built up. The base state, the last closed container, the
// default font and the collection maker are kept, so a handler used again starts from the same
// base unless RestoreState is called.
void CSkinUIElementsHandler::Clear()
{
    // A load stopped before its end leaves item factories pointing at this list: the model they belong to may
    // outlive this handler.
    if (m_collectionMaker)
        m_collectionMaker->ForgetOpenList(this);
    m_openList.clear();
    m_connectQueue.clear();
    m_groups.clear();
    m_tables.clear();
    m_containers.clear();
    m_3dContainers.clear();
    m_view3DOpened.clear();
    m_3dObjectOpened.clear();
    m_textColors.clear();
    m_fonts.clear();
    // All of the last change goes: a null base is the default font's, so values kept would make the next load's
    // first change from the default font take the null font forgotten here.
    m_lastFontBase.reset();
    for (std::optional<std::string>& value : m_lastFontValues)
        value.reset();
    m_lastFont.reset();
    // A load stopped inside a MODEL never sees its end, and a count left above zero would turn the
    // widget collections of the next load into model collections.
    m_modelDepth = 0;
    m_modelFactory.Clear();
}

size_t CSkinUIElementsHandler::GetStackDepth() const
{
    // This is the number of entries and not the nesting depth: one PushElementState alone adds
    // two. After a skin whose starts and ends balance, it is back at the value it had before.
    return m_groups.size() + m_tables.size() + m_containers.size() + m_textColors.size() + m_fonts.size()
        + m_3dContainers.size() + m_view3DOpened.size() + m_3dObjectOpened.size();
}

const Graphics::CSharedFont& CSkinUIElementsHandler::CurrentFont() const
{
    // Can be dereferenced without a test, because CurrentSharedFont makes the default font when no
    // element has set one.
    return *CurrentSharedFont();
}

const std::shared_ptr<const Graphics::CSharedFont>& CSkinUIElementsHandler::CurrentSharedFont() const
{
    const std::shared_ptr<const Graphics::CSharedFont>& font = CurrentSetFont();
    if (font)
        return font;
    // Made once per handler, at the first request, and then reused by each element without a font
    // of its own; the member is mutable so that this works in a const method.
    if (!m_defaultFont)
        m_defaultFont = std::make_shared<const Graphics::CSharedFont>(DefaultFont());
    return m_defaultFont;
}

const std::shared_ptr<const Graphics::CSharedFont>& CSkinUIElementsHandler::CurrentSetFont() const
{
    // The result may refer to an entry inside m_fonts, and a push can move the entries. A caller
    // that pushes must copy the pointer first, as PushElementState does.
    return m_fonts.empty() ? m_baseState.font : m_fonts.back();
}

uint32_t CSkinUIElementsHandler::CurrentTextColor() const
{
    return m_textColors.empty() ? m_baseState.textColor : m_textColors.back();
}

// Pushes exactly one font and one colour even when the element changes neither. PopElementState
// depends on this, since it pops one of each without knowing what the element had set.
void CSkinUIElementsHandler::PushElementState(const Attributes& attributes)
{
    // Elements that keep the font share it: a skin may have tens of thousands. So do the
    // elements that change the same font by the same attributes, one after the other.
    std::shared_ptr<const Graphics::CSharedFont> font = CurrentSetFont();
    const char* values[kFontAttributeCount];
    if (ReadFontAttributes(attributes, values)) {
        // Bases are compared by identity, not by content. Two siblings that both say
        // font_size="+2" under the same parent share one font, while the same attribute under a
        // parent with another font gives a new one. In a fresh handler both bases can be null, but
        // then no value is stored, so the loop below finds a difference.
        bool same = m_lastFontBase == font;
        for (size_t i = 0; same && i < kFontAttributeCount; ++i)
            same = values[i] ? m_lastFontValues[i] && *m_lastFontValues[i] == values[i] : !m_lastFontValues[i];
        if (!same) {
            // Changes a copy, since the inherited font may be shared by many other elements.
            auto changed = std::make_shared<Graphics::CSharedFont>(*CurrentSharedFont());
            ApplyFontAttributes(*changed, attributes);
            // Holding the base also keeps it alive, so a later font cannot be allocated at its
            // address and be mistaken for it. It is stored as null when the default font applies,
            // to match what CurrentSetFont returns next time.
            m_lastFontBase = font;
            // The texts are copied because the pointers in values belong to the attributes of this
            // element. Absent ones are stored as well, so an extra or missing attribute counts as
            // a change.
            for (size_t i = 0; i < kFontAttributeCount; ++i)
                m_lastFontValues[i] = values[i] ? std::optional<std::string>(values[i]) : std::nullopt;
            m_lastFont = std::move(changed);
        }
        font = m_lastFont;
    }
    m_fonts.push_back(std::move(font));
    // The stacks keep R in the low byte; attributes give 0xRRGGBB.
    const uint32_t current = CurrentTextColor();
    uint32_t rgb = 0;
    // Red and blue change places: 0x112233 gives 0x11 from the red part, 0x2200 from the green and
    // 0x330000 from the blue, together 0x332211. Without a readable colour the inherited one is
    // pushed again.
    if (CNamedAttributes::GetColorValue(attributes, "text_color", rgb))
        m_textColors.push_back(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
    else
        m_textColors.push_back(current);
}

void CSkinUIElementsHandler::ApplyFontAttributes(Graphics::IFontDescription& description, const Attributes& attributes)
{
    int n = 0;
    if (const char* face = attributes.GetAttribute("font_face"))
        description.SetFaceName(face);
    // Three forms are read: a plain number sets the height, a signed one is added to the inherited
    // height, and a percentage scales height and width. Except in the last case the width becomes
    // 0. Text that does not start with a number changes nothing.
    if (const char* size = attributes.GetAttribute("font_size"); size && ReadLeadingInt(size, n)) {
        int height = n;
        int width = 0;
        // The sign is tested before the percent sign, so "-50%" lowers the height by 50 units and
        // does not scale it.
        if (HasSign(size)) {
            // A reduction stops at zero: "-20" on a height of 12 would give -8 and is stored as 0.
            height = AddSaturated(description.GetHeight(), n);
            if (height < 0)
                height = 0;
        } else if (std::strchr(size, '%')) {
            width = Percent(description.GetWidth(), n);
            height = Percent(description.GetHeight(), n);
        }
        description.SetHeight(height);
        description.SetWidth(width);
    }
    // Height and width are applied after font_size and therefore win over it. A relative value
    // counts from what font_size has just set, not from the inherited font.
    if (const char* text = attributes.GetAttribute("font_height"); text && ReadLeadingInt(text, n))
        description.SetHeight(RelativeValue(description.GetHeight(), n, text));
    if (const char* text = attributes.GetAttribute("font_width"); text && ReadLeadingInt(text, n))
        description.SetWidth(RelativeValue(description.GetWidth(), n, text));
    // Only the two listed words have an effect; anything else leaves the inherited weight.
    // Decoration and style below work the same way, which is why each needs a word for switching
    // off again.
    if (CNamedAttributes::AttributeEquals(attributes, "font_weight", "bold"))
        description.SetWeight(700);
    else if (CNamedAttributes::AttributeEquals(attributes, "font_weight", "normal"))
        description.SetWeight(400);
    if (CNamedAttributes::AttributeEquals(attributes, "text_decoration", "underline"))
        description.SetUnderline(true);
    else if (CNamedAttributes::AttributeEquals(attributes, "text_decoration", "none"))
        description.SetUnderline(false);
    if (CNamedAttributes::AttributeEquals(attributes, "font_style", "italic"))
        description.SetItalic(true);
    else if (CNamedAttributes::AttributeEquals(attributes, "font_style", "normal"))
        description.SetItalic(false);
    static const struct
    {
        const char* name;
        int quality;
    } kQualities[] = {{"cleartype", 2}, {"anti_alias", 1}, {"no_anti_alias", 3}, {"default", 0}};
    for (const auto& quality : kQualities) {
        if (CNamedAttributes::AttributeEquals(attributes, "font_quality", quality.name))
            description.SetQuality(quality.quality);
    }
    // Presence is tested first, because the fallback of 0 would otherwise reset an inherited angle
    // on each element that does not mention it.
    if (attributes.GetAttribute("font_escapement")) {
        // An angle that is not a number would turn every measured text size into garbage.
        const float escapement = CNamedAttributes::GetFloatAttribute(attributes, "font_escapement", 0.0f);
        description.SetEscapement(std::isfinite(escapement) ? escapement : 0.0f);
    }
}

void CSkinUIElementsHandler::PopContainer()
{
    // With nothing on the stack the last closed container falls back to that of the base state, as
    // for a collection item whose surroundings were set up by RestoreState.
    if (m_containers.empty()) {
        m_lastClosed = m_baseState.lastClosed;
        return;
    }
    m_lastClosed = m_containers.back();
    m_containers.pop_back();
}

void CSkinUIElementsHandler::PopElementState()
{
    // Each stack is tested for itself, so an unmatched end leaves the empty ones alone. The group
    // popped last is not pushed by PushElementState; the open operation has to push it separately.
    if (!m_fonts.empty())
        m_fonts.pop_back();
    if (!m_textColors.empty())
        m_textColors.pop_back();
    if (!m_groups.empty())
        m_groups.pop_back();
}

bool CSkinUIElementsHandler::CloseWidgetElement()
{
    // The end runs even if the start answered false, so the open operation must have made its
    // pushes by then on its failing paths too.
    PopContainer();
    PopElementState();
    return true;
}

int CSkinUIElementsHandler::ReadPenStyle(const Attributes& attributes, const char* name)
{
    static const char* const kStyles[] = {"dash", "dot", "dash_dot", "dash_dot_dot"};
    for (int i = 0; i < 4; ++i) {
        // The result is the table index plus one: "dash_dot" is at index 2 and gives 3. A missing
        // or unknown value gives 0, so the order of the table must not change.
        if (CNamedAttributes::AttributeEquals(attributes, name, kStyles[i]))
            return i + 1;
    }
    return 0;
}

bool CSkinUIElementsHandler::LoadFontElement(const Attributes& attributes)
{
    std::unique_ptr<char[]> path(m_parser->GetFileAttribute(attributes, CSkinParser::NameParts{"file"}));
    if (!path) {
        Log(Core::IMessageLog::kError, "Cannot load font. \"file\" attribute missing.");
        return false;
    }
    // This platform's loader refuses every file, so a skin that loads fonts
    // fails to parse here.
    Graphics::UnloadPrivateFontFile(path.get());
    const bool loaded = Graphics::LoadPrivateFontFile(path.get());
    // The file is noted with the skin UI whether or not it loaded, before the result is looked at.
    m_skinUI->AddFontFile(path.get());
    if (!loaded)
        Log(Core::IMessageLog::kError, std::string("Could not load font ") + path.get());
    return loaded;
}

bool CSkinUIElementsHandler::MayPublish(const Attributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    // An empty id is treated like a missing one, as no property name could be built from it.
    return !IsEmpty(id) && GetModel().GetExposure().MayRequestUnder(id);
}

bool CSkinUIElementsHandler::PublicationName(
    const Attributes& attributes, const char* prefix, const char* property, std::string& name, int& flags)
{
    const char* id = attributes.GetAttribute("id");
    // Repeats the test of MayPublish, so a publication is correct without asking that first. It
    // also avoids building a name for elements under whose id nothing is requested.
    if (IsEmpty(id) || !GetModel().GetExposure().MayRequestUnder(id))
        return false;
    // The id "pad" with the prefix "x_" and the property "size" gives "pad.x_size"; with a null
    // prefix it is "pad.size".
    name = id;
    name += '.';
    if (prefix)
        name += prefix;
    name += property;
    flags = GetModel().GetExposure().GetParamExposureFlags(name.c_str());
    // Flags of 0 mean that this very property is not requested, although something under the id
    // is. PublishParam and its siblings then answer true without making a wrapper, so name and
    // flags are only to be used when this returns true.
    return flags != 0;
}

std::unique_ptr<DataModel::Objects::CParamInfo> CSkinUIElementsHandler::NewPropertyInfo(
    const std::string& objectName, const SPropertyInfo& info, float defaultValue) const
{
    // The constructor values are only a start; name, range, default and type are all set from the
    // arguments below. The callers copy the result into their wrapper and let it go.
    std::unique_ptr<DataModel::Objects::CParamInfo> result(new DataModel::Objects::CParamInfo(2, 0.0f, 0.0f, 0.0f));
    result->SetName(info.name ? info.name : objectName.c_str());
    result->SetMin(info.min);
    result->SetMax(info.max);
    // Value texts take precedence over a number format, and with neither no converter is set. With
    // texts "low;high" and a firstValue of 1, the value 1 reads "low" and 2 reads "high".
    if (info.texts)
        result->SetValueToText(new DataModel::Objects::CEnumToText(info.texts, info.firstValue), true);
    else if (info.format)
        result->SetValueToText(new DataModel::Objects::CParamValueToText(info.format, false, "{value}"), true);
    result->SetDefault(defaultValue);
    result->SetType(info.type);
    return result;
}

} // namespace SkinEngine
} // namespace Morvik
