/*
 * Builds and takes down the content the settings tabs have in common: a background with labels,
 * native controls created on it, and a tree of layout cells that places both. A derived pane calls
 * BeginContent first, adds its cells under m_outer and finishes with EndContent. Widgets, labels,
 * links and wrappers go into lists the pane keeps, and DestroyOwned empties these in dependency
 * order so that the content can be built again.
 */
#include "editor/settings/CSettingsPane.h"

#include "framework/datamodel/guiwidgets/CGUISysParamCheckBox.h"
#include "framework/graphics/CColorDrawer.h"
#include "framework/graphics/IFont.h"
#include "framework/gui/CLightWidgetLayoutCell.h"
#include "framework/gui/CWidgetLayoutCell.h"
#include "framework/gui/GUIUtilities.h"

#include <algorithm>

namespace Morvik {
namespace Audio {
namespace Plugin {

namespace {
const int kTextBackgroundColor = 2;
const int kBodyFontHeight = 14;
const int kBoldWeight = 700;
// The grey of the native controls' disabled text.
const uint8_t kDisabledTextGrey = 153;
} // namespace

CSettingsPane::CSettingsPane(DataModel::IBool* useGlobal)
    : m_useGlobal(useGlobal)
    , m_backgroundRoot(new GUI::LightWidgets::CGraphicsLightWidget(
          new Graphics::CColorDrawer(GUI::GetSystemColor(kTextBackgroundColor), true), true))
    , m_background(m_backgroundRoot, true)
    , m_useGlobalBox(nullptr)
{
}

CSettingsPane::~CSettingsPane()
{
    // m_background is a member and dies before the scroll pane base, so the base must not keep it
    // as its document.
    SetContent(nullptr, false);
}

void CSettingsPane::BeginContent(int spacing, const char* useGlobalText)
{
    m_background.Create(*this);
    SetContent(&m_background, false);
    m_outer = std::make_unique<Layout::CGroupLayoutCell>(0, 0, 15, 5, spacing, Layout::eVertical);
    // Reversed: the check box on disables every target.
    m_useGlobalLink = std::make_unique<DataModel::Objects::CMultipleCaptureParamLink>();
    m_useGlobalLink->SetReverse(true);
    m_useGlobalLink->Enable(true);
    if (!m_useGlobal)
        return;
    // No provider of the flag is passed, so only a SetValue through this wrapper raises its change
    // event; a direct write to the flag does not.
    auto* flag = Own(new SettingWrappers::CBoolWrapper(
        m_useGlobal, &DataModel::IConstBool::GetValue, &DataModel::IBool::SetValue, nullptr));
    // A new wrapper's info has the range 0 to 0, so the real range is set before the link and the
    // check box use it.
    SettingWrappers::SetTwoStateInfo(flag->GetParamInfo());
    m_useGlobalLink->AddSource(flag);
    // The box is not made with AddCheckBox: as a target of the link it would disable itself once
    // switched on and could not be switched off again.
    auto* box = AddControl(std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(*flag));
    box->Invalidate();
    m_useGlobalBox = box;
    auto* row = new Layout::CGroupLayoutCell(0, 0, 0, 0, 5, Layout::eHorizontal);
    row->AddCell(new GUI::CWidgetLayoutCell(box, 0, 0, 0, Layout::eStack), CentredOptions(), 1);
    row->AddCell(new GUI::CLightWidgetLayoutCell(AddLabel(useGlobalText, eBodyFont), 0, 0, 0, Layout::eStack),
        CentredOptions(), 1);
    m_outer->AddCell(row, LeftOptions(), 1);
}

void CSettingsPane::EndContent()
{
    m_outer->LayoutAt(Core::C2DPoint(0, 0));
    SetBackgroundSize(m_outer->GetSize());
}

bool CSettingsPane::CreateNativeControl(GUI::IWidget* parent)
{
    const bool created = GUI::Widgets::CScrollablePane::CreateNativeControl(parent);
    // The scroll view is complete (its scrollers decided) only now: the background also fills what
    // is shown beside the content, so the tab is one colour.
    if (created && m_outer) {
        const Core::C2DSize content = m_outer->GetSize();
        const Core::C2DSize visible = GetVisibleSize();
        // Content of 500 by 300 in a visible area of 600 by 200 gives a background of 600 by 300.
        SetBackgroundSize(Core::C2DSize(std::max(content.cx, visible.cx), std::max(content.cy, visible.cy)));
    }
    return created;
}

void CSettingsPane::SetBackgroundSize(const Core::C2DSize& size)
{
    m_backgroundRoot->GetGraphics().SetSize(size);
    m_background.SetSize(size);
}

void CSettingsPane::AddUseGlobalTarget(Core::IEnable& control)
{
    if (!m_useGlobal || !m_useGlobalLink)
        return;
    // With the flag on, the source reads 1, the reversed link passes 0 and the wrapper calls
    // Enable(false); with it off, the control gets Enable(true).
    m_useGlobalLink->AddTarget(Own(SettingWrappers::NewEnableWrapper(control)));
}

// May run again when the content is already gone: the lists are then empty and the pointers null.
void CSettingsPane::DestroyOwned()
{
    // Every link is cut before any is freed, while the wrappers and controls it connects still
    // exist.
    for (auto& link : m_singleLinks)
        link->Disconnect();
    for (auto& link : m_multipleLinks)
        link->Disconnect();
    if (m_useGlobalLink)
        m_useGlobalLink->Disconnect();
    m_singleLinks.clear();
    m_multipleLinks.clear();
    m_useGlobalLink.reset();
    // The cells refer to widgets and labels, so they go before these.
    m_outer.reset();
    m_useGlobalBox = nullptr;
    // Check boxes refer to parameters in m_owned and so go first. The enable wrappers briefly
    // outlive their controls, but their destructor only removes listeners from providers, and
    // NewEnableWrapper gives them none.
    m_widgets.clear();
    for (auto& light : m_lights)
        m_backgroundRoot->RemoveChild(light.get());
    m_lights.clear();
    // Newest first: a wrapper goes before the capture it listens to.
    while (!m_owned.empty())
        m_owned.pop_back();
}

GUI::LightWidgets::CTextLightWidget* CSettingsPane::AddLabel(const char* text, EFont font)
{
    auto label = std::make_unique<GUI::LightWidgets::CTextLightWidget>(true);
    label->GetText().SetValue(text);
    // Text and font are set before the automatic size is worked out, since both determine it.
    ApplyFont(label->GetDrawer(), font);
    label->GetDrawer().SetAutoSizeBoth(true);
    label->GetDrawer().UpdateAutoSize();
    auto* raw = label.get();
    AddLight(std::move(label));
    return raw;
}

GUI::ILightWidget* CSettingsPane::AddLight(std::unique_ptr<GUI::ILightWidget> widget)
{
    GUI::ILightWidget* raw = widget.get();
    // The background gets a bare pointer while m_lights owns the widget, which is why DestroyOwned
    // calls RemoveChild before freeing it.
    m_backgroundRoot->AddChild(raw, false);
    m_lights.push_back(std::move(widget));
    return raw;
}

DataModel::Objects::CCaptureParamLink* CSettingsPane::OwnLink(DataModel::Objects::CCaptureParamLink* link)
{
    m_singleLinks.emplace_back(link);
    return link;
}

DataModel::Objects::CMultipleCaptureParamLink* CSettingsPane::OwnLink(
    DataModel::Objects::CMultipleCaptureParamLink* link)
{
    m_multipleLinks.emplace_back(link);
    return link;
}

// Kept at once, so a wrapper made over the capture later stands behind it in m_owned and is
// released first.
DataModel::Objects::CCaptureParam* CSettingsPane::NewCapture(const DataModel::Objects::CParamInfo& info, float value)
{
    auto* capture = Own(new DataModel::Objects::CCaptureParam());
    capture->GetParamInfo().CopyFrom(info);
    capture->SetValue(value);
    return capture;
}

SettingWrappers::CCaptureWrapper* CSettingsPane::NewCaptureWrapper(DataModel::Objects::CCaptureParam& capture)
{
    typedef DataModel::Objects::CCaptureParam C;
    // With the capture's own events passed in, the wrapper's SetValue does not notify by itself
    // but relays the capture's change event, so one change is not reported twice.
    auto* wrapper = Own(new SettingWrappers::CCaptureWrapper(&capture, &C::GetValue, &C::SetValue, &C::BeginCapture,
        &C::EndCapture, &capture.GetAnyChangeEvents(), &capture.GetBeginCaptureEvent(), &capture.GetEndCaptureEvent()));
    wrapper->GetParamInfo().CopyFrom(capture.GetInfo());
    return wrapper;
}

Layout::CTableLayoutCell* CSettingsPane::AddTable()
{
    auto* table = new Layout::CTableLayoutCell(0, 0, 0, 0, 10, 5);
    // Needs BeginContent to have run: m_outer is null before it and after DestroyOwned.
    m_outer->AddCell(table, CentredOptions(), 1);
    return table;
}

void CSettingsPane::AddRow(Layout::CTableLayoutCell& table, int height)
{
    table.AddRow(Layout::CTableLayoutCell::CRowSize(-1.0f, height));
}

void CSettingsPane::AddLightCell(
    Layout::IGroupLayoutCell& group, GUI::ILightWidget* widget, const Layout::CLayoutOptions& options)
{
    group.AddCell(new GUI::CLightWidgetLayoutCell(widget, 0, 0, 0, Layout::eStack), options, 1);
}

void CSettingsPane::AddWidgetCell(
    Layout::IGroupLayoutCell& group, GUI::IWidget* widget, const Layout::CLayoutOptions& options)
{
    group.AddCell(new GUI::CWidgetLayoutCell(widget, 0, 0, 0, Layout::eStack), options, 1);
}

void CSettingsPane::AddEmptyCell(Layout::IGroupLayoutCell& group)
{
    group.AddCell(new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::eVertical), CentredOptions(), 1);
}

void CSettingsPane::AddHeader(Layout::CTableLayoutCell& table, const char* first, const char* second, EFont secondFont)
{
    // Two lines share a group so that a header takes one cell of the table either way.
    if (!second) {
        AddLightCell(table, AddLabel(first, eHeaderFont), TopCentredOptions());
        return;
    }
    auto* group = new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::eVertical);
    AddLightCell(*group, AddLabel(first, eHeaderFont), CentredOptions());
    AddLightCell(*group, AddLabel(second, secondFont), CentredOptions());
    table.AddCell(group, TopCentredOptions(), 1);
}

GUI::IWidget* CSettingsPane::AddCheckBox(DataModel::Controls::IParam& param)
{
    auto* box = AddControl(std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(param));
    box->Invalidate();
    AddUseGlobalTarget(*box);
    return box;
}

void CSettingsPane::ApplyFont(Graphics::CTextDrawer& drawer, EFont font)
{
    const Graphics::IFont* current = drawer.GetFont();
    if (!current)
        return;
    std::unique_ptr<Graphics::IFont> changed(current->Clone());
    changed->SetHeight(kBodyFontHeight);
    if (font != eBodyFont)
        changed->SetWeight(kBoldWeight);
    if (font == eItalicHeaderFont)
        changed->SetItalic(true);
    drawer.SetFont(*changed);
}

void CSettingsPane::GreyWhenDisabled(DataModel::GUIWidgets::CTextControlGraphics& graphics)
{
    graphics.SetStateTextColor(
        DataModel::GUIWidgets::PushableWidget::kDisabled, kDisabledTextGrey, kDisabledTextGrey, kDisabledTextGrey);
}

Layout::CLayoutOptions CSettingsPane::LeftOptions()
{
    Layout::CLayoutOptions options;
    options.SetHAlign(Core::Align::eLeft);
    return options;
}

Layout::CLayoutOptions CSettingsPane::CentredOptions()
{
    // Default options are centred both ways, which is why the other two set one axis only.
    return Layout::CLayoutOptions();
}

Layout::CLayoutOptions CSettingsPane::TopCentredOptions()
{
    Layout::CLayoutOptions options;
    options.SetVAlign(Core::Align::eTop);
    return options;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
