/*
 * Keeps edit records in memory and edits them without a window. A TEHandle points to a heap
 * pointer that points to the TERec, so TENew makes both and TEDispose frees both, with a file-wide
 * count following them. Setting text, selecting and clicking pass their offsets through one clamp,
 * so 0 <= selStart <= selEnd <= text length holds, and typing relies on that order. Drawing only
 * appends an entry to the current port's call list.
 */
#include "platform/textedit/TextEdit.h"

#include <algorithm>
#include <new>

namespace {

int gLive = 0;

void RecordText(const char* op, const Rect& r, const std::string& text)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    // Without a current port the call is dropped, though TEUpdate has already counted it.
    if (port)
        port->calls.push_back(QDCall{op, r, port->fore, text});
}

int16_t Clamp(int32_t value, size_t length)
{
    // The length is capped at 32767 before narrowing, so the result fits 16 bits: 70000 against
    // five characters gives 5, and -70000 gives 0.
    return int16_t(std::max<int32_t>(0, std::min<int32_t>(value, int32_t(std::min<size_t>(length, 32767)))));
}

} // namespace

TEHandle TENew(const Rect* destRect, const Rect* viewRect)
{
    if (!destRect || !viewRect)
        return nullptr;
    TERec* record = new (std::nothrow) TERec{*destRect, *viewRect, teFlushDefault, 0, 0, false, std::string(), 0};
    if (!record)
        return nullptr;
    TEHandle te = new (std::nothrow) TERec*(record);
    // No handle would lead to the record if this second allocation failed, so it is freed here.
    if (!te) {
        delete record;
        return nullptr;
    }
    ++gLive;
    return te;
}

void TEDispose(TEHandle te)
{
    if (!te)
        return;
    delete *te;
    delete te;
    --gLive;
}

void TESetAlignment(int16_t just, TEHandle te)
{
    if (te)
        (*te)->just = just;
}

void TESetText(const void* text, int32_t length, TEHandle te)
{
    if (!te)
        return;
    (*te)->text.assign(text ? static_cast<const char*>(text) : "", text && length > 0 ? size_t(length) : 0);
    (*te)->selStart = (*te)->selEnd = Clamp(int32_t((*te)->text.size()), (*te)->text.size());
}

void TESetSelect(int32_t selStart, int32_t selEnd, TEHandle te)
{
    if (!te)
        return;
    TERec& r = **te;
    r.selStart = Clamp(selStart, r.text.size());
    r.selEnd = Clamp(selEnd, r.text.size());
    if (r.selEnd < r.selStart)
        std::swap(r.selStart, r.selEnd);
}

void TEKey(int16_t key, TEHandle te)
{
    if (!te)
        return;
    TERec& r = **te;
    if (key == 8) {
        // Widening an empty selection one place to the left lets the same erase serve both cases;
        // at offset 0 it erases nothing.
        if (r.selStart == r.selEnd && r.selStart > 0)
            --r.selStart;
        r.text.erase(size_t(r.selStart), size_t(r.selEnd - r.selStart));
    } else {
        // Offsets are 16-bit: a full record takes no more characters.
        if (r.text.size() - size_t(r.selEnd - r.selStart) >= 32767)
            return;
        r.text.replace(size_t(r.selStart), size_t(r.selEnd - r.selStart), 1, char(key));
        ++r.selStart;
    }
    // Both branches end with an insertion point; only the refused key above leaves the selection
    // as it was.
    r.selEnd = r.selStart;
}

void TEUpdate(const Rect*, TEHandle te)
{
    if (!te)
        return;
    ++(*te)->updateCount;
    RecordText("teUpdate", (*te)->viewRect, (*te)->text);
}

void TEActivate(TEHandle te)
{
    if (te)
        (*te)->active = true;
}

void TEDeactivate(TEHandle te)
{
    if (te)
        (*te)->active = false;
}

void TEIdle(TEHandle)
{
}

void TEClick(Point pt, Boolean extend, TEHandle te)
{
    if (!te)
        return;
    TERec& r = **te;
    // The height of the click plays no part. With the left edge at 20, a click at 38 gives (38 -
    // 20) / 6 = 3.
    const int16_t at = Clamp((pt.h - r.destRect.left) / 6, r.text.size());
    if (extend)
        TESetSelect(std::min(r.selStart, at), std::max(r.selEnd, at), te);
    else
        r.selStart = r.selEnd = at;
}

void TETextBox(const void* text, int32_t length, const Rect* box, int16_t)
{
    if (!box)
        return;
    RecordText("textbox", *box,
        std::string(text ? static_cast<const char*>(text) : "", text && length > 0 ? size_t(length) : 0));
}

int TELiveCount()
{
    return gLive;
}
