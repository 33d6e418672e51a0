/*
 * Supplies the definition id that makes the control a radio button.
 */
#include "host/library/CRadioButtonView.h"

int16_t CRadioButtonView::GetProcID()
{
    return radioButProc;
}
