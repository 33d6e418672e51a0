#pragma once
// A control view whose value scrolls an item list view along one axis.
#include "host/library/CControlView.h"

class CScrollControlView : public CControlView
{
public:
    CScrollControlView();

    // The number of pages of the target.
    int32_t GetNumSteps() override;
    // Scrolls the target to the offset the value stands for, then stores it.
    void SetValue(int32_t value) override;

    // Attaches a target (1 horizontal, 2 vertical); null detaches.
    void AttachTarget(CCustomView* target, int16_t axis);
    CCustomView* GetTarget() const { return m_target; }

private:
    bool Extents(int32_t* content, int32_t* visible, int32_t* offset);

    CCustomView* m_target;
    int16_t m_axis;
    int32_t m_pages;
};
