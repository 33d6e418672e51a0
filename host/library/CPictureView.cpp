/*
 * Shows a picture chosen by the view's state, taken from one cache that the picture views share.
 * Take fills and empties the slots, so each picture obtained from the cache is given back when it
 * is replaced or the view ends. The cache is created on first need and deleted by a destructor
 * that finds it without pictures.
 */
#include "host/library/CPictureView.h"

#include "host/library/CCachedPicture.h"
#include "host/library/CCachedPictureManager.h"
#include "host/library/CDAEError.h"
#include "host/library/CDescriptionParser.h"
#include "platform/hostsdk/HostErrorCodes.h"

namespace {

CCachedPictureManager* gCache = nullptr;

CCachedPictureManager* Cache()
{
    if (!gCache)
        gCache = ThrowDAEErrorIfNull(new CCachedPictureManager());
    return gCache;
}

} // namespace

CPictureView::CPictureView() : m_pictures{nullptr, nullptr, nullptr}, m_companions{nullptr, nullptr, nullptr}
{
}

CPictureView::~CPictureView()
{
    // All slots have to be given back before the count is tested, or this view's own pictures
    // would keep the cache alive.
    for (int i = 0; i < 3; ++i) {
        if (gCache) {
            gCache->ReleasePicture(m_pictures[i]);
            gCache->ReleasePicture(m_companions[i]);
        }
        m_pictures[i] = m_companions[i] = nullptr;
    }
    if (gCache && gCache->GetPictureCount() == 0) {
        delete gCache;
        gCache = nullptr;
    }
}

CCachedPictureManager* CPictureView::GetCache()
{
    return gCache;
}

void CPictureView::SetHighlight(bool highlighted)
{
    CPlugInView::SetHighlight(highlighted);
}

void CPictureView::SetEnabled(bool enabled)
{
    // An unchanged state returns early and so causes no redraw.
    if (enabled == IsEnabled())
        return;
    CPlugInView::SetEnabled(enabled);
    Update(nullptr);
}

void CPictureView::Draw(Rect*)
{
    if (CCachedPicture* picture = GetCurrentPicture()) {
        Rect frame;
        GetFrameRect(&frame);
        picture->Draw(&frame);
    }
}

void CPictureView::Configure(CDescriptionParser* parser)
{
    CCustomView::Configure(parser);
    Cache();
    const SDescriptionNode* e = parser->TakeGroup();
    if (!e)
        throw CDAEError(HostError::kObjectMissing);
    while (e) {
        if (e->kind != kNodeKeyword || e->value < kKeyNormal || e->value > kKeyDisabled)
            throw CDAEError(HostError::kPrecondition);
        // The keyword's distance from kKeyNormal is the state, so kKeyNormal itself gives 0.
        const int16_t state = int16_t(e->value - kKeyNormal);
        const SDescriptionNode* id = parser->Next(e);
        if (!id || (id->kind != kNodeString && id->kind != kNodeInteger))
            throw CDAEError(HostError::kPrecondition);
        if (id->kind == kNodeInteger)
            SetPicture(state, int16_t(id->value));
        e = parser->Next(id);
    }
}

void CPictureView::CheckState(int16_t state)
{
    if (state < 0 || state > 2)
        throw CDAEError(HostError::kPrecondition);
}

void CPictureView::Take(CCachedPicture** slot, int16_t id)
{
    // A shared picture is never reloaded with another id: the slot gives it back and takes the right one.
    if (*slot && (id == -1 || (*slot)->GetResourceID() != id)) {
        if (gCache)
            gCache->ReleasePicture(*slot);
        *slot = nullptr;
    }
    if (id != -1 && !*slot) {
        *slot = Cache()->GetPicture(id);
        // The cache may hand out a picture that does not carry this id yet; it is loaded here, and
        // one that already matches is shared as it is.
        if (*slot && (*slot)->GetResourceID() != id)
            (*slot)->Load(id);
    }
}

void CPictureView::SetPicture(int16_t state, int16_t id)
{
    CheckState(state);
    Take(&m_pictures[state], id);
    // Each picture has a companion 10000 ids higher: 200 goes with 10200. The -1 is passed on
    // unchanged, so that both slots are emptied.
    Take(&m_companions[state], id == -1 ? int16_t(-1) : int16_t(id + 10000));
    if (GetPort())
        Invalidate();
}

int16_t CPictureView::GetPictureID(int16_t state)
{
    CheckState(state);
    return m_pictures[state] ? m_pictures[state]->GetResourceID() : int16_t(-1);
}

CCachedPicture* CPictureView::GetCurrentPicture()
{
    // Disabled is tested before highlighted, and a state without a picture falls through. With
    // only pictures 0 and 1 set, a disabled and highlighted view shows picture 1. The result may
    // be null, in which case Draw does nothing.
    if (!IsEnabled() && m_pictures[2])
        return m_pictures[2];
    if (IsHighlighted() && m_pictures[1])
        return m_pictures[1];
    return m_pictures[0];
}
