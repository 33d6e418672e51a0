#pragma once
// An item list whose size and items come from a 'DLOG' resource, on a 'ppat'
// background: the default editor view of a process.
#include "host/library/CItemListView.h"

class CDialogView : public CItemListView
{
public:
    CDialogView();
    // Disposes of the background pattern.
    ~CDialogView() override;

    // Loads the background pattern with the first port.
    void SetPort(CGrafPtr port) override;
    // The background pattern.
    PixPatHandle GetBackPattern() override;
    // Frame and item list from the 'DLOG'; CDAEError -7053 without it.
    void LoadContents() override;

    virtual int16_t GetDLOGID();
    virtual void SetDLOGID(int16_t id);
    virtual int16_t GetPatternID();
    virtual void SetPatternID(int16_t id);

private:
    int16_t m_dlogId;
    int16_t m_patternID;
    PixPatHandle m_pattern;
};
