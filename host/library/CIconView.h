#pragma once
// Draws an 'ICON' resource into its frame.
#include "host/library/CCustomView.h"
#include "platform/carbon/MacTypes.h"

class CIconView : public CCustomView
{
public:
    CIconView();
    // Disposes of the icon.
    ~CIconView() override;

    // The icon; no background is erased.
    void Draw(Rect* area) override;

    // Shows 'ICON' id from the plug-in's resource file; -1 shows none.
    void SetIcon(int32_t id);
    int32_t GetIconID() const { return m_iconID; }
    bool HasIcon() const { return m_icon != nullptr; }

private:
    int32_t m_iconID;
    Handle m_icon;
};
