#pragma once
// Turns a 'DITL' item list into sub-views, nested by their rectangles; can be
// scrolled by two scroll control views.
#include "host/library/CCustomView.h"
#include "platform/carbon/MacTypes.h"

class CScrollControlView;
struct SDialogItemRecord;

class CItemListView : public CCustomView
{
public:
    CItemListView();

    // Clips its items to its own visible rectangle.
    void DrawTree(Rect* area) override;
    // Builds the items of the 'DITL'; CDAEError -7053 without one, -7400 for a bad list.
    void LoadContents() override;
    // Attaches the scroll control views found by id from the parent upward.
    void BindSubViews() override;
    void UnbindSubViews() override;
    // After the id group: ('DITL' id [horizontal scroller id, vertical scroller id]).
    void Configure(CDescriptionParser* parser) override;

    // Scrolls the visible part and moves the items.
    virtual void Scroll(int16_t dh, int16_t dv);
    // The union of the items' frames; empty without items.
    virtual void GetContentBounds(Rect* out);

    void SetDITLID(int16_t id) { m_ditlId = id; }
    int16_t GetDITLID() const { return m_ditlId; }
    void SetScrollerIDs(uint32_t horizontal, uint32_t vertical);
    CScrollControlView* GetHorizontalScroller() const { return m_horizontal; }
    CScrollControlView* GetVerticalScroller() const { return m_vertical; }

    // Views for dialog items: a described view or the item kind's plain view.
    static CPlugInView* CreateControlItemView(const SDialogItemRecord* item);
    static CPlugInView* CreateTextItemView(const SDialogItemRecord* item);
    static CPlugInView* CreateIconItemView(const SDialogItemRecord* item);
    static CPlugInView* CreatePictureItemView(const SDialogItemRecord* item);

private:
    void BuildItems(Handle list);
    CScrollControlView* FindScroller(uint32_t id);

    int16_t m_ditlId;
    uint32_t m_horizontalID;
    uint32_t m_verticalID;
    CScrollControlView* m_horizontal;
    CScrollControlView* m_vertical;
};
