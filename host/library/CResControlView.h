#pragma once
// A control made from a 'CNTL' resource, placed at the view's top-left.
#include "host/library/CMacControlView.h"

class CResControlView : public CMacControlView
{
public:
    // Minimum, maximum and value 0; no resource id.
    CResControlView();

    // The control of the 'CNTL' resource; the view takes its size. CDAEError -7400 without an id.
    ControlRef CreateControl() override;

    void SetResourceID(int16_t id) { m_resourceID = id; }
    int16_t GetResourceID() const { return m_resourceID; }

private:
    int16_t m_resourceID;
};
