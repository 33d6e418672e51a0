#pragma once

#include "editor/settings/SettingWrappers.h"
#include "framework/datamodel/CCaptureParamLink.h"
#include "framework/datamodel/CMultipleCaptureParamLink.h"
#include "framework/foundation/core/IBool.h"
#include "framework/gui/IWidgetEventsTarget.h"
#include "framework/gui/hosted/CLightWidgetAdapter.h"
#include "framework/gui/layout/CGroupLayoutCell.h"
#include "framework/gui/layout/CLayoutOptions.h"
#include "framework/gui/layout/CTableLayoutCell.h"
#include "framework/datamodel/controls/ParamTypes.h"
#include "framework/datamodel/guiwidgets/CTextControlGraphics.h"
#include "framework/gui/lightwidgets/CGraphicsLightWidget.h"
#include "framework/gui/lightwidgets/CTextLightWidget.h"
#include "framework/gui/osx/CScrollablePane.h"

#include <memory>
#include <vector>

namespace Morvik {
namespace Audio {
namespace Plugin {

// What the settings panes share: a scroll pane whose document is one background, content built
// when the pane's view is created and torn down when it goes, an optional "use global" check box
// that disables every control of the pane while it is on, and lists through which the pane owns
// everything it created.
class CSettingsPane : public GUI::Widgets::CScrollablePane, public virtual GUI::IWidgetEventsTarget
{
public:
    // Label fonts.
    enum EFont
    {
        eBodyFont,
        eHeaderFont,
        eItalicHeaderFont
    };

    // Over the editor's use-global flag (not owned; null in global mode).
    explicit CSettingsPane(DataModel::IBool* useGlobal);
    // Detaches the background from the scroll view.
    ~CSettingsPane() override;

    // Builds the content; true.
    virtual bool CreateContent() = 0;
    // Tears the content down (harmless when there is none).
    virtual void DestroyContent() = 0;

    // Creates the scroll view (building the content), then widens the background to what it shows.
    bool CreateNativeControl(GUI::IWidget* parent) override;

    // The pane is its own events target.
    GUI::IWidgetEventsTarget* GetEventsTarget() override { return this; }
    bool OnCreate(const GUI::IWindowCreateEvent&) override { return CreateContent(); }
    void OnDestroy(const GUI::IEvent&) override { DestroyContent(); }
    void OnSize(const GUI::ISizeEvent&) override { }
    void OnMove(const GUI::IPositionEvent&) override { }
    void OnEnable(const GUI::IEnableEvent&) override { }
    void OnReservedEvent(const GUI::IEvent&) override { }
    void OnWindowChanged(const GUI::IEvent& event) override { DefaultProcessing(event.GetNativeEvent()); }

    // The use-global check box, or null (global mode, or no content).
    GUI::IWidget* GetUseGlobalCheckBox() const { return m_useGlobalBox; }
    // The controls the pane created, in creation order (the use-global check box first).
    const std::vector<std::unique_ptr<GUI::IWidget>>& GetWidgets() const { return m_widgets; }
    // The labels and light controls on the background, in creation order.
    const std::vector<std::unique_ptr<GUI::ILightWidget>>& GetLightWidgets() const { return m_lights; }

protected:
    // Makes the background the document, starts the outer cell and, with a flag, the use-global row.
    void BeginContent(int spacing, const char* useGlobalText);
    // Lays the outer cell out and sizes the background to it.
    void EndContent();
    // The background's size.
    void SetBackgroundSize(const Core::C2DSize& size);
    // Keeps a control's enabled state the reverse of the use-global check box.
    void AddUseGlobalTarget(Core::IEnable& control);
    // Tears down links, widgets, labels and wrappers in that order.
    void DestroyOwned();

    // A label on the background.
    GUI::LightWidgets::CTextLightWidget* AddLabel(const char* text, EFont font);
    // Creates a native control on the background and keeps it.
    template <class W>
    W* AddControl(std::unique_ptr<W> control)
    {
        W* raw = control.get();
        raw->Create(m_background);
        m_widgets.push_back(std::move(control));
        return raw;
    }
    // Keeps a light control on the background.
    GUI::ILightWidget* AddLight(std::unique_ptr<GUI::ILightWidget> widget);
    // Keeps a capture or a wrapper.
    template <class T>
    T* Own(T* object)
    {
        m_owned.emplace_back(object);
        return object;
    }
    // Keeps a link.
    DataModel::Objects::CCaptureParamLink* OwnLink(DataModel::Objects::CCaptureParamLink* link);
    DataModel::Objects::CMultipleCaptureParamLink* OwnLink(DataModel::Objects::CMultipleCaptureParamLink* link);
    // A capture of the pane's own with that info and value.
    DataModel::Objects::CCaptureParam* NewCapture(const DataModel::Objects::CParamInfo& info, float value);
    // A link over a capture's wrapper (as a source that reports its edits).
    SettingWrappers::CCaptureWrapper* NewCaptureWrapper(DataModel::Objects::CCaptureParam& capture);
    // The table of the table panes, added to the outer cell.
    Layout::CTableLayoutCell* AddTable();
    // A row of automatic height, or of that fixed height.
    static void AddRow(Layout::CTableLayoutCell& table, int height = -1);
    // Cells of a light widget, of a native widget, and an empty column.
    static void AddLightCell(
        Layout::IGroupLayoutCell& group, GUI::ILightWidget* widget, const Layout::CLayoutOptions& options);
    static void AddWidgetCell(
        Layout::IGroupLayoutCell& group, GUI::IWidget* widget, const Layout::CLayoutOptions& options);
    static void AddEmptyCell(Layout::IGroupLayoutCell& group);
    // A header of one or two lines (the second in its own font), centred over the top.
    void AddHeader(Layout::CTableLayoutCell& table, const char* first, const char* second = nullptr,
        EFont secondFont = eHeaderFont);
    // A check box over a parameter, through the use-global switch.
    GUI::IWidget* AddCheckBox(DataModel::Controls::IParam& param);
    // Sets a label font on a text drawer.
    static void ApplyFont(Graphics::CTextDrawer& drawer, EFont font);
    // Greys a light text control while it is disabled, as the native controls beside it are.
    static void GreyWhenDisabled(DataModel::GUIWidgets::CTextControlGraphics& graphics);

    // Options aligned left (vertically centred), centred, and centred over the top.
    static Layout::CLayoutOptions LeftOptions();
    static Layout::CLayoutOptions CentredOptions();
    static Layout::CLayoutOptions TopCentredOptions();

    DataModel::IBool* m_useGlobal;
    GUI::LightWidgets::CGraphicsLightWidget* m_backgroundRoot;
    GUI::CLightWidgetAdapter m_background;
    std::unique_ptr<Layout::CGroupLayoutCell> m_outer;
    std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink> m_useGlobalLink;
    GUI::IWidget* m_useGlobalBox;

private:
    std::vector<std::unique_ptr<GUI::IWidget>> m_widgets;
    std::vector<std::unique_ptr<GUI::ILightWidget>> m_lights;
    std::vector<std::unique_ptr<Core::IValueChangedEventProvider>> m_owned;
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureParamLink>> m_singleLinks;
    std::vector<std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink>> m_multipleLinks;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
