#pragma once
// Draws one of three shared pictures by state: normal, clicked (highlighted)
// or disabled.
#include "host/library/CCustomView.h"

class CCachedPicture;
class CCachedPictureManager;

class CPictureView : public CCustomView
{
public:
    CPictureView();
    // Gives its pictures back; the last picture view deletes the cache.
    ~CPictureView() override;

    // Stores the highlight; redraws on a change.
    void SetHighlight(bool highlighted) override;
    // Stores the enabled state; redraws on a change.
    void SetEnabled(bool enabled) override;
    // The current picture; no background is erased.
    void Draw(Rect* area) override;
    // After the id group: pairs of a state keyword and a picture id.
    void Configure(CDescriptionParser* parser) override;

    // The picture of a state (0 normal, 1 clicked, 2 disabled); -1 removes it. CDAEError -7400 for another state.
    virtual void SetPicture(int16_t state, int16_t id);
    // The picture id of a state, -1 for none.
    virtual int16_t GetPictureID(int16_t state);
    // Disabled, clicked or normal picture, as the state asks and the pictures exist.
    virtual CCachedPicture* GetCurrentPicture();

    // The cache shared by picture views (null when none exists).
    static CCachedPictureManager* GetCache();

private:
    static void CheckState(int16_t state);
    void Take(CCachedPicture** slot, int16_t id);

    CCachedPicture* m_pictures[3];
    CCachedPicture* m_companions[3];
};
