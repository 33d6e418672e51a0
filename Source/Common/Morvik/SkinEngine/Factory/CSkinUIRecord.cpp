#include "Source/Common/Morvik/SkinEngine/Factory/CSkinUIRecord.h"

#include "Source/Common/Morvik/SkinEngine/Model/ISkinModel.h"
#include "framework/graphics/Fonts.h"
#include "framework/gui/ILightWidget.h"
#include "framework/gui/IWidget.h"
#include "framework/gui/layout/ILayoutCell.h"

namespace Morvik {
namespace SkinEngine {

CSkinUIRecord::CSkinUIRecord(ISkinModel& model)
    : m_model(model), m_onBegun(this, &CSkinUIRecord::OnCaptureBegun), m_onEnded(this, &CSkinUIRecord::OnCaptureEnded)
{
}

CSkinUIRecord::~CSkinUIRecord()
{
    Clear();
}

void CSkinUIRecord::AddWidget(GUI::IWidget* widget)
{
    m_widgets.emplace_back(widget);
}

void CSkinUIRecord::AddLightWidget(GUI::ILightWidget* widget)
{
    m_lightWidgets.push_back(widget);
}

void CSkinUIRecord::AddLayoutCell(Layout::ILayoutCell* cell, bool owned)
{
    m_cells.push_back(cell);
    if (owned)
        m_ownedCells.emplace_back(cell);
}

void CSkinUIRecord::AddTableRow(Layout::ITableLayoutRow* row)
{
    m_rows.push_back(row);
}

void CSkinUIRecord::AddFontFile(const char* path)
{
    m_fontFiles.emplace_back(path ? path : "");
}

void CSkinUIRecord::AddReconnectCommand(Core::ICommand* command)
{
    m_reconnects.emplace_back(command);
}

void CSkinUIRecord::AddCaptureSource(Core::IConstCapture& capture)
{
    m_captures.push_back(&capture);
    capture.GetBeginCaptureEvent().AddListener(&m_onBegun);
    capture.GetEndCaptureEvent().AddListener(&m_onEnded);
}

GUI::IWidget* CSkinUIRecord::CreateLightWidgetHost(GUI::ILightWidget* widget)
{
    m_rootLightWidgets.emplace_back(widget);
    m_rootLightWidgetList.push_back(widget);
    return nullptr;
}

void CSkinUIRecord::OnCaptureBegun()
{
    if (++m_gestures == 1)
        m_gestureBegun.Notify();
}

void CSkinUIRecord::OnCaptureEnded()
{
    // An end without a begin is ignored.
    if (m_gestures == 0)
        return;
    if (--m_gestures == 0)
        m_gestureEnded.Notify();
}

void CSkinUIRecord::Clear()
{
    // Controls first go back to their placeholders, then the model lets go of
    // the properties that point into widgets, and only then do the widgets go.
    for (auto& command : m_reconnects)
        command->Execute();
    m_reconnects.clear();
    m_model.Clear();
    for (Core::IConstCapture* capture : m_captures) {
        capture->GetBeginCaptureEvent().RemoveListener(&m_onBegun);
        capture->GetEndCaptureEvent().RemoveListener(&m_onEnded);
    }
    m_captures.clear();
    m_gestures = 0;
    m_rows.clear();
    m_cells.clear();
    m_ownedCells.clear();
    m_lightWidgets.clear();
    m_rootLightWidgetList.clear();
    // In the order made: a root shown inside an earlier one's container is let go by it first.
    for (auto& root : m_rootLightWidgets)
        root.reset();
    m_rootLightWidgets.clear();
    m_widgets.clear();
    for (const std::string& path : m_fontFiles)
        Graphics::UnloadPrivateFontFile(path.c_str());
    m_fontFiles.clear();
}

} // namespace SkinEngine
} // namespace Morvik
