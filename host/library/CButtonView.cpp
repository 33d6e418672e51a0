/*
 * Makes the inherited control view build a standard push button.
 */
#include "host/library/CButtonView.h"

int16_t CButtonView::GetProcID()
{
    return pushButProc;
}
