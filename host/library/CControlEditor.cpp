/*
 * Connects an on-screen editor to the control view that holds its value. Configure reads the
 * control id, BindSubViews looks that id up in the tree and attaches, and from then on value,
 * default, steps and highlight are forwarded to the control view. While unbound, the editor works
 * on a local value and neutral answers. Clicks on a process control are bracketed by a begin and
 * an end touch, and changes come back through ValueChanged, which is empty here for derived
 * editors to fill.
 */
#include "host/library/CControlEditor.h"

#include "host/library/CControlView.h"
#include "host/library/CDAEError.h"
#include "host/library/CDescriptionParser.h"
#include "host/library/CProcess.h"
#include "host/library/CProcessControlView.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "platform/carbon/MacTypes.h"

CControlEditor::CControlEditor() : m_controlID(kNoID), m_controlView(nullptr), m_localValue(0), m_nextEditor(nullptr)
{
}

void CControlEditor::GetControlIndex(int32_t* out)
{
    if (m_controlView && m_controlView->IsProcessControl())
        m_controlView->GetControlIndex(out);
}

bool CControlEditor::IsHostHighlighted()
{
    return m_controlView ? m_controlView->IsHostHighlighted() : false;
}

void CControlEditor::GetHostHighlight(int16_t* colour, int16_t* value, char* text)
{
    if (m_controlView) {
        m_controlView->GetHostHighlight(colour, value, text);
        return;
    }
    // Unbound, the text buffer is left as the caller prepared it, so callers should initialise it.
    if (colour)
        *colour = 0;
    if (value)
        *value = 0;
}

void CControlEditor::BindSubViews()
{
    // Three spellings mean that no control is wanted; such an editor stays on its local value.
    const bool noID = m_controlID == FicFourCC("NoID") || m_controlID == FicFourCC("NoId") || m_controlID == kNoID;
    if (!noID && GetParent()) {
        CPlugInView* found = nullptr;
        CPlugInView* root = this;
        // The walk goes on after a match because root must end as the topmost ancestor. The match
        // nearest to this editor wins.
        for (CPlugInView* ancestor = GetParent(); ancestor; ancestor = ancestor->GetParent()) {
            root = ancestor;
            if (!found)
                found = ancestor->FindSubViewByID(m_controlID);
        }
        if (!found) {
            // The process binds this view to its control when it gives the port.
            CProcessControlView* created = new CProcessControlView();
            created->SetID(m_controlID);
            // Added at the root, the new view can be found by later editors with the same id,
            // which then share it.
            root->AddSubView(created, false);
            created->SetUp();
            found = created;
        }
        // A view with this id that is not a control view leaves the editor unbound without an
        // error.
        if (CControlView* view = dynamic_cast<CControlView*>(found))
            view->AttachEditor(this);
    }
    CPlugInView::BindSubViews();
}

void CControlEditor::UnbindSubViews()
{
    if (m_controlView) {
        m_controlView->DetachEditor(this);
        m_controlView = nullptr;
    }
    CPlugInView::UnbindSubViews();
}

CProcess* CControlEditor::BoundProcess(int32_t* index)
{
    if (!m_controlView || !m_controlView->IsProcessControl())
        return nullptr;
    // The unchecked cast relies on IsProcessControl being true only for CProcessControlView and
    // classes derived from it.
    CProcessControlView* view = static_cast<CProcessControlView*>(m_controlView);
    if (index)
        *index = view->GetIndexOfControl();
    return view->GetProcess();
}

void CControlEditor::IdleControlView()
{
    if (m_controlView)
        m_controlView->Idle(0);
}

bool CControlEditor::SyntheticClickLeft(Point pt, bool synthetic)
{
    if (!synthetic)
        return false;
    Rect visible, frame;
    GetVisibleRect(&visible);
    GetFrameRect(&frame);
    return !PtInRect(pt, &visible) && PtInRect(pt, &frame);
}

void CControlEditor::Click(EventRecord* event)
{
    int32_t index = 0;
    // Process and index are kept for the whole click, so the end touch goes to the same control as
    // the begin touch even if the binding changes while tracking.
    CProcess* process = event && event->what == 1 ? BoundProcess(&index) : nullptr;
    if (process)
        process->BeginControlTouch(index);
    if (!event || !(event->modifiers & optionKey)) {
        CPlugInView::Click(event);
        // Tracking holds control until the button is released, so the editor and the process must
        // be idled from here. The process is looked up again on each pass.
        while (StillDown()) {
            Idle(0);
            if (CProcess* p = BoundProcess(nullptr))
                p->DoIdle();
        }
    } else {
        // The default is set once; the loop then waits for the release so that the click is used
        // up.
        SetValue(GetDefaultValue());
        while (StillDown())
            IdleControlView();
    }
    if (process)
        process->EndControlTouch(index);
}

void CControlEditor::Configure(CDescriptionParser* parser)
{
    CCustomView::Configure(parser);
    // The base class has taken the id group, so this is the second one. It must hold exactly one
    // four-character code.
    const SDescriptionNode* id = parser->TakeGroup();
    if (!id)
        throw CDAEError(HostError::kObjectMissing);
    if (id->kind != kNodeFourCC || parser->Next(id))
        throw CDAEError(HostError::kPrecondition);
    m_controlID = uint32_t(id->value);
}

int32_t CControlEditor::GetDefaultValue()
{
    return m_controlView ? m_controlView->GetDefaultValue() : 0;
}

void CControlEditor::SetValue(int32_t value)
{
    if (!m_controlView) {
        m_localValue = value;
        ValueChanged();
        return;
    }
    m_controlView->SetValue(value);
    // A process announces its changes itself; a free-standing value is redrawn here.
    if (!m_controlView->IsProcessControl())
        m_controlView->NotifyEditors();
}

void CControlEditor::ValueChanged()
{
}
void CControlEditor::ValueChangedLater()
{
}

Point CControlEditor::GetHotSpot()
{
    Rect f;
    GetFrameRect(&f);
    // Point takes the vertical coordinate first: a frame with top 10, left 100, bottom 30, right
    // 150 gives v 20, h 125.
    return Point{int16_t((f.top + f.bottom) / 2), int16_t((f.left + f.right) / 2)};
}

int32_t CControlEditor::GetValue()
{
    return m_controlView ? m_controlView->GetValue() : m_localValue;
}

int32_t CControlEditor::GetNumSteps()
{
    // A count of 1 is below 2, so an unbound editor reads as continuous.
    return m_controlView ? m_controlView->GetNumSteps() : 1;
}

int32_t CControlEditor::IndexToValue(int32_t index)
{
    return m_controlView ? m_controlView->IndexToValue(index) : 0;
}

int32_t CControlEditor::GetIndex()
{
    return m_controlView ? m_controlView->GetIndex() : 0;
}

void CControlEditor::SetIndex(int32_t index)
{
    if (m_controlView)
        SetValue(m_controlView->IndexToValue(index));
}

void CControlEditor::SetControlView(CControlView* view)
{
    // Moving to another view needs a null in between, which DetachEditor supplies. Attaching twice
    // to the same view also throws.
    if (m_controlView && view)
        throw CDAEError(HostError::kPrecondition);
    m_controlView = view;
}
