/*
 * Makes the inherited control view build a standard check box.
 */
#include "host/library/CCheckBoxView.h"

int16_t CCheckBoxView::GetProcID()
{
    return checkBoxProc;
}
