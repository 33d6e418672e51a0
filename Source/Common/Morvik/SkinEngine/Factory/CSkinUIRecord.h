#pragma once

#include "Source/Common/Morvik/SkinEngine/Factory/ISkinUISink.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TCommand.h"

#include <memory>
#include <string>
#include <vector>

namespace Morvik {
namespace SkinEngine {

// One skin user interface as the element handler fills it: owns what the
// skin made and drops it in a safe order (controls back on their
// placeholders, the model's properties disconnected and released, then the
// layout tree and the widgets). Makes no native hosts: a widget that would
// need one is kept as a light root of its own.
class CSkinUIRecord : public virtual ISkinUISink
{
public:
    // Over model (not owned), which lives longer than the record.
    explicit CSkinUIRecord(ISkinModel& model);
    // Clears.
    ~CSkinUIRecord() override;

    CSkinUIRecord(const CSkinUIRecord&) = delete;
    CSkinUIRecord& operator=(const CSkinUIRecord&) = delete;

    ISkinModel& GetModel() override { return m_model; }
    void AddWidget(GUI::IWidget* widget) override;
    void AddLightWidget(GUI::ILightWidget* widget) override;
    void AddLayoutCell(Layout::ILayoutCell* cell, bool owned) override;
    void AddTableRow(Layout::ITableLayoutRow* row) override;
    void AddFontFile(const char* path) override;
    void AddReconnectCommand(Core::ICommand* command) override;
    void AddCaptureSource(Core::IConstCapture& capture) override;
    int GetInheritedLevel() const override { return m_inheritedLevel; }
    void SetInheritedLevel(int level) override { m_inheritedLevel = level; }
    GUI::IWidget* CreateLightWidgetHost(GUI::ILightWidget* widget) override;

    // Reconnects, releases the model's objects, then the cells and widgets.
    void Clear();

    // What was recorded.
    const std::vector<GUI::ILightWidget*>& GetLightWidgets() const { return m_lightWidgets; }
    const std::vector<GUI::ILightWidget*>& GetRootLightWidgets() const { return m_rootLightWidgetList; }
    const std::vector<Layout::ILayoutCell*>& GetLayoutCells() const { return m_cells; }
    size_t GetWidgetCount() const { return m_widgets.size(); }
    const std::vector<std::unique_ptr<GUI::IWidget>>& GetWidgets() const { return m_widgets; }
    size_t GetReconnectCount() const { return m_reconnects.size(); }
    const std::vector<std::unique_ptr<Core::ICommand>>& GetReconnectCommands() const { return m_reconnects; }
    size_t GetTableRowCount() const { return m_rows.size(); }
    const std::vector<std::string>& GetFontFiles() const { return m_fontFiles; }
    // Edit gestures in progress, and the events of the first begin and last end.
    int GetGesturesInProgress() const { return m_gestures; }
    Core::IEventProvider& GetGestureBegunEvent() { return m_gestureBegun; }
    Core::IEventProvider& GetGestureEndedEvent() { return m_gestureEnded; }

private:
    void OnCaptureBegun();
    void OnCaptureEnded();

    ISkinModel& m_model;
    std::vector<std::unique_ptr<Core::ICommand>> m_reconnects;
    std::vector<std::unique_ptr<GUI::IWidget>> m_widgets;
    std::vector<std::unique_ptr<GUI::ILightWidget>> m_rootLightWidgets;
    std::vector<GUI::ILightWidget*> m_rootLightWidgetList;
    std::vector<std::unique_ptr<Layout::ILayoutCell>> m_ownedCells;
    std::vector<GUI::ILightWidget*> m_lightWidgets;
    std::vector<Layout::ILayoutCell*> m_cells;
    std::vector<Layout::ITableLayoutRow*> m_rows;
    std::vector<std::string> m_fontFiles;
    std::vector<Core::IConstCapture*> m_captures;
    Core::CEventProvider m_gestureBegun;
    Core::CEventProvider m_gestureEnded;
    Core::TCommand<CSkinUIRecord> m_onBegun;
    Core::TCommand<CSkinUIRecord> m_onEnded;
    int m_gestures = 0;
    int m_inheritedLevel = 0;
};

} // namespace SkinEngine
} // namespace Morvik
