/*
 * Drives a two-pass load of a skin file and turns its root element into the window's settings,
 * background and root layout cell. Each pass swaps the parser's element handlers and runs the
 * parser over the same path; the widget pass calls back into the root's open and close methods
 * around the child elements. Both passes share one load round and one load budget, and a flag
 * records that the first pass has succeeded, so the second can replay its readings. What opening
 * the root pushes on the handler's stacks, closing it must pop.
 */
#include "Source/Common/Morvik/SkinEngine/Factory/CSkinUIFactory.h"

#include "Source/Common/Morvik/SkinEngine/Factory/AttributeReading.h"
#include "Source/Common/Morvik/SkinEngine/Model/TCaptureValueWrapper.h"
#include "Source/Common/Morvik/SkinEngine/Model/TConstCaptureValueWrapper.h"
#include "framework/datamodel/CEnumToText.h"
#include "framework/datamodel/CParamValueToText.h"
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/foundation/core/CSelfMoves.h"
#include "framework/foundation/core/TArgReturnCommand.h"
#include "framework/foundation/core/TReturnCommand.h"
#include "framework/graphics/CColorDrawer.h"
#include "framework/graphics/CImageGraphics.h"
#include "framework/gui/layout/CGroupLayoutCell.h"
#include "framework/gui/lightwidgets/CGraphicsLightWidget.h"

#include <cstring>

namespace Morvik {
namespace SkinEngine {

using Containers::CNamedAttributes;
using namespace FactoryAttributes;

namespace {

const char kSkin[] = "SKIN";

} // namespace

// The window is dereferenced while the members are initialised, so it must not be null and must
// already be able to hand out its skin data.
CSkinUIFactory::CSkinUIFactory(
    Core::IMessageLog* log, CSkinParser* parser, ISkinWindowTarget* window, GUI::CResourcesManager* resources)
    : m_log(log)
    , m_parser(parser)
    , m_window(window)
    , m_load(log, CLoadBudget::EKind::kSkinFile)
    , m_handler(log, parser, &window->GetSkinUI(), resources, nullptr)
{
    ResetState();
    RegisterRootElement();
}

CSkinUIFactory::~CSkinUIFactory()
{
    ResetState();
}

void CSkinUIFactory::ResetState()
{
    m_handler.RestoreState(CSkinUIElementsHandler::CHandlerState());
    m_handler.Clear();
}

void CSkinUIFactory::RegisterRootElement()
{
    // The start and end commands are registered under the same name so that they run as a pair:
    // the end command pops what the start command pushed.
    m_parser->RegisterStartElementHandler(kSkin,
        new Core::TArgReturnCommand<CSkinUIFactory, bool, const Containers::IConstNamedAttributes&>(
            this, &CSkinUIFactory::OpenSkinElement));
    m_parser->RegisterEndElementHandler(
        kSkin, new Core::TReturnCommand<CSkinUIFactory, bool>(this, &CSkinUIFactory::CloseSkinElement));
    m_handler.RegisterSkinElements();
}

bool CSkinUIFactory::PreParseModel(const char* path)
{
    // Every load starts here: a skin past a process-wide bound is told so even when an earlier skin was, and
    // another skin's load does not tell this one's again.
    m_round = Core::CLoadRound::Begin();
    const Core::CLoadRound::CScope round(m_round);
    m_load.Reset();
    m_modelPreParsed = true;
    // The constructor and the widget pass register the building handlers. They have to go first,
    // or this pass would open the root and build widgets instead of collecting declarations.
    m_parser->ResetElementHandlers();
    m_parser->SetRootElementName(kSkin);
    if (m_log)
        m_log->AddMessage(Core::IMessageLog::kInformation, "Pre-Parsing the model...", 0);
    m_handler.RegisterPreParseElements();
    // The widget pass replays what this one read instead of reading the files again; a failed pass has none.
    m_parser->SetReadings(CSkinParser::EReadings::kKeep);
    m_modelPreParsed = ParsePass(path);
    m_parser->SetReadings(m_modelPreParsed ? CSkinParser::EReadings::kReplay : CSkinParser::EReadings::kRead);
    return m_modelPreParsed;
}

bool CSkinUIFactory::Parse(const char* path)
{
    // A successful PreParseModel call is reused, otherwise the first pass runs now. This must come
    // before the scope below, because PreParseModel is what replaces m_round.
    bool ok = m_modelPreParsed || PreParseModel(path);
    const Core::CLoadRound::CScope round(m_round);
    if (ok) {
        if (m_log)
            m_log->AddMessage(Core::IMessageLog::kInformation, "Parsing the skin...", 0);
        m_parser->ResetElementHandlers();
        m_parser->SetRootElementName(kSkin);
        RegisterRootElement();
        ok = ParsePass(path);
    }
    // Runs after success and failure alike. The parser goes back to reading files, and clearing
    // the flag makes the next Parse call do its own first pass rather than rely on an old one.
    m_parser->SetReadings(CSkinParser::EReadings::kRead);
    m_modelPreParsed = false;
    // A parse the host's ending cut short is no fault of the skin.
    if (!ok && m_log && !m_parser->WasStopped())
        m_log->AddMessage(Core::IMessageLog::kError, "Fatal error: skin parsing failed", 0);
    return ok;
}

bool CSkinUIFactory::ParsePass(const char* path)
{
    // What a skin's load sets (its links' first transfers, the items its counts build) is its own move.
    const Core::CSelfMoves::CScope self;
    // The parser's later parses (the items a collection builds) are not the load's.
    m_parser->GetBudget().SetLoadBudget(&m_load);
    CCollectionBudget& collections = *m_handler.GetModelFactory().GetCollectionBudget();
    collections.SetLoadBudget(&m_load);
    const bool ok = m_parser->Parse(path);
    // Both budgets were pointed at m_load for this pass and are detached whether or not the parse
    // succeeded, so later work on the same parser or model is not charged to this load.
    collections.SetLoadBudget(nullptr);
    m_parser->GetBudget().SetLoadBudget(nullptr);
    return ok;
}

// Applies the root's attributes to the window, then sets up the root cell and the state its
// children inherit. Later steps are written as "step && ok", with the call first, so a failure is
// remembered in the result without skipping the remaining steps.
bool CSkinUIFactory::OpenSkinElement(const Containers::IConstNamedAttributes& attributes)
{
    bool ok = m_handler.BeginSkin(attributes);
    m_handler.PushElementState(attributes);

    // The defaults differ: info messages need an explicit "true", while warnings stay on unless
    // the attribute is "false".
    m_window->SetShowInfoMessages(CNamedAttributes::AttributeEquals(attributes, "show_info", "true"));
    m_window->SetShowWarningMessages(!CNamedAttributes::AttributeEquals(attributes, "show_warnings", "false"));
    m_window->SetSkinName(attributes.GetAttribute("name"));
    m_window->SetSkinAuthor(attributes.GetAttribute("author"));
    m_window->SetSkinComment(attributes.GetAttribute("comment"));
    m_window->SetEngineLanguageVersion("1.7");
    m_window->SetSkinLanguageVersion(attributes.GetAttribute("language_version"));
    // "normal" gives 1, "high" gives 2 and other text gives 0. Without the attribute the window
    // keeps its present priority.
    if (const char* priority = attributes.GetAttribute("refresh_priority"))
        m_window->SetRefreshPriority(
            std::strcmp(priority, "normal") == 0 ? 1 : (std::strcmp(priority, "high") == 0 ? 2 : 0));

    // Background: the image when one loads, else the colour.
    std::unique_ptr<Graphics::I2DGraphics> drawer;
    Core::C2DSize natural(0, 0);
    bool fill = true;
    std::unique_ptr<Graphics::ISharedImage> image;
    std::unique_ptr<Graphics::ISharedBitmap> mouseMask;
    m_handler.LoadImageWithMasks(attributes, CSkinParser::NameParts{"background_image"}, image, mouseMask);
    if (image) {
        auto* graphics = new Graphics::CImageGraphics();
        drawer.reset(graphics);
        graphics->SetImage(*image, mouseMask.get());
        // Stretch is tested last, so it wins the draw mode when both are set, but size and fill
        // still follow repeat. With both "true" the mode is 2, natural stays 0 x 0 and fill stays
        // true; with stretch alone the mode is 2, natural is the image's size and fill is false.
        const bool repeat = CNamedAttributes::AttributeEquals(attributes, "repeat", "true");
        if (repeat)
            graphics->SetDrawMode(1);
        if (CNamedAttributes::AttributeEquals(attributes, "stretch", "true"))
            graphics->SetDrawMode(2);
        if (!repeat)
            natural = image->GetSize();
        fill = repeat;
    } else {
        drawer.reset(new Graphics::CColorDrawer(
            CNamedAttributes::GetColorAttribute(attributes, "background_color", Graphics::CColor(0, 0, 0)), true));
    }

    const int width = ReadInt(attributes, "width", -1);
    const int height = ReadInt(attributes, "height", -1);
    // One given dimension replaces the whole natural size, the other coming from the window and
    // not from the image. With width="400" in an 800 x 600 window, natural becomes 400 x 600.
    if (width != -1 || height != -1) {
        const Core::C2DSize current = m_window->GetSize();
        natural = Core::C2DSize(width != -1 ? width : current.cx, height != -1 ? height : current.cy);
    }
    // A dimension is automatic when it was not given and the background has no size of its own,
    // being a colour or a repeated image.
    const bool autoWidth = width == -1 && fill;
    const bool autoHeight = height == -1 && fill;

    CSkinUIElementsHandler::CHandlerState state;
    state.lightMode = !CNamedAttributes::AttributeEquals(attributes, "light_mode", "false");
    GUI::IWidget* windowWidget = m_window->GetWidget();
    Layout::IGroupLayoutCell* root = nullptr;
    // Kept as a member because CloseSkinElement must know which branch ran. With
    // system_widget="true" the children still get light mode, but the background goes to the
    // window itself.
    m_lightRoot = state.lightMode && !CNamedAttributes::AttributeEquals(attributes, "system_widget", "true");
    if (m_lightRoot) {
        const CNamedAttributes none;
        if (windowWidget) {
            root = m_handler.CreateWidgetCell(windowWidget, none, Core::C2DSize(0, 0), true, true, false);
        } else {
            // No native window (headless use): a plain group holds the tree.
            auto* group = new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::eVertical);
            root = group;
            m_handler.AddLayoutCell(group, none);
        }
        // The window's container goes on the stack before the light root is added, so that the
        // root widget lands inside it.
        m_handler.PushContainer(CSkinUIElementsHandler::SContainer{windowWidget, nullptr});
        auto* widget = new GUI::LightWidgets::CGraphicsLightWidget(drawer.release(), true);
        ok = m_handler.AddWidget(widget, attributes, false, natural, autoWidth, autoHeight, true) && ok;
    } else {
        m_window->SetBackgroundDrawer(drawer.release());
        if (windowWidget) {
            ok = m_handler.ApplyWidgetAttributes(*windowWidget, attributes) && ok;
            root = m_handler.CreateWidgetCell(windowWidget, attributes, natural, autoWidth, autoHeight, true);
        } else {
            auto* group = new Layout::CGroupLayoutCell(natural.cx, natural.cy, 0, 0, 0, Layout::eVertical);
            root = group;
            m_handler.AddLayoutCell(group, attributes);
        }
        m_handler.PushContainer(CSkinUIElementsHandler::SContainer{windowWidget, nullptr});
    }
    ok = ok && root;
    if (root)
        root->SetActive(false);
    state.baseGroup = root;
    // Replaces the current state with one holding just the light mode and base group chosen here;
    // the state pushed at the start comes back when the element closes.
    m_handler.RestoreState(state);

    float opacity = 1.0f;
    // Text with a percent sign is scaled by 0.01, so "50%" and "0.5" both give 0.5, while a plain
    // "50" is limited to 1. If the attribute is missing or empty the window's opacity is left
    // alone.
    if (const char* text = attributes.GetAttribute("window.opacity"); !IsEmpty(text)) {
        if (std::strchr(text, '%'))
            opacity = CNamedAttributes::GetFloatAttribute(attributes, "window.opacity", 100.0f) * 0.01f;
        else
            opacity = CNamedAttributes::GetFloatAttribute(attributes, "window.opacity", 1.0f);
        opacity = ClampUnit(opacity);
        m_window->SetOpacity(opacity);
    }

    ISkinModel& model = m_handler.GetModel();
    typedef DataModel::Objects::CParamInfo Info;
    // Zero flags mean the parameter is not exposed, so no wrapper is made. The description runs
    // from 0 to 1 and carries the opacity worked out above.
    if (const int flags = model.GetExposure().GetParamExposureFlags("window.opacity")) {
        typedef DataModel::TCaptureValueWrapper<ISkinWindowTarget, DataModel::Objects::IConstParamInfo, Info, float,
            float, Core::CEventProvider>
            Wrapper;
        auto* wrapper = new Wrapper(m_window, &ISkinWindowTarget::GetOpacity, &ISkinWindowTarget::SetOpacity, nullptr);
        Info info(2, 0.0f, 1.0f, opacity, "Window Opacity", nullptr, nullptr,
            new DataModel::Objects::CParamValueToText("%.2f", false, "{value}"), true);
        wrapper->GetParamInfo().CopyFrom(info);
        ok = model.RegisterConnectedParam("window.opacity", wrapper, flags, true) && ok;
    }
    if (const int flags = model.GetExposure().GetParamExposureFlags("window.loaded")) {
        typedef DataModel::TConstCaptureValueWrapper<ISkinWindowTarget, DataModel::Objects::IConstParamInfo, Info, bool,
            Core::CEventProvider>
            Wrapper;
        // Registered as a constant parameter, since the skin may read the loaded state but not set
        // it. The window's own event is passed in to announce the change.
        auto* wrapper = new Wrapper(
            m_window, &ISkinWindowTarget::IsLoaded, &m_window->GetLoadedEventProvider(), nullptr, nullptr);
        Info info(0, 0.0f, 1.0f, 0.0f, "Window Loaded", nullptr, nullptr,
            new DataModel::Objects::CEnumToText("Not loaded;Loaded", 0), true);
        wrapper->GetParamInfo().CopyFrom(info);
        ok = model.RegisterConnectedConstParam("window.loaded", wrapper, flags, true) && ok;
    }
    return ok;
}

// Undoes OpenSkinElement in reverse. A light root has one more container and one more element
// state to pop than a native one; the last state popped is the one pushed before the window was
// set up. EndSkin follows once the stacks are unwound, and its answer is the result.
bool CSkinUIFactory::CloseSkinElement()
{
    m_handler.PopContainer();
    if (m_lightRoot) {
        m_handler.PopContainer();
        m_handler.PopElementState();
    }
    m_handler.PopElementState();
    return m_handler.EndSkin();
}

} // namespace SkinEngine
} // namespace Morvik
