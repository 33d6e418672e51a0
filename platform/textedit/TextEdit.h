#pragma once
// Headless TextEdit: an edit record holds its text and selection; typing
// replaces the selection (backspace deletes); drawing is recorded in the port.
#include <cstdint>
#include <string>

#include "platform/carbon/MacTypes.h"
#include "platform/quickdraw/QuickDraw.h"

// An edit record.
struct TERec
{
    Rect destRect;
    Rect viewRect;
    int16_t just;
    int16_t selStart;
    int16_t selEnd;
    bool active;
    std::string text;
    int updateCount; // times drawn
};
typedef TERec** TEHandle;

enum
{
    teFlushDefault = 0,
    teCenter = 1,
    teFlushRight = -1,
    teFlushLeft = -2
};

TEHandle TENew(const Rect* destRect, const Rect* viewRect);
void TEDispose(TEHandle te);
void TESetAlignment(int16_t just, TEHandle te);
void TESetText(const void* text, int32_t length, TEHandle te);
void TESetSelect(int32_t selStart, int32_t selEnd, TEHandle te);
// Replaces the selection with the character; 8 deletes the selection or the character before it.
void TEKey(int16_t key, TEHandle te);
void TEUpdate(const Rect* area, TEHandle te);
void TEActivate(TEHandle te);
void TEDeactivate(TEHandle te);
void TEIdle(TEHandle te);
// Puts the insertion point at the click (one character per 6 pixels), extending with shift.
void TEClick(Point pt, Boolean extend, TEHandle te);
// Draws text wrapped into a box (recorded as one "textbox" call).
void TETextBox(const void* text, int32_t length, const Rect* box, int16_t just);
// Number of edit records alive.
int TELiveCount();
