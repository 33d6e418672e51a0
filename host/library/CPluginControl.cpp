/*
 * Starts a control at the lowest host value, -2147483648.
 */
#include "host/library/CPluginControl.h"

CPluginControl::CPluginControl() : m_value(int32_t(0x80000000u))
{
}

CPluginControl::~CPluginControl() = default;

void CPluginControl::SetDefaultValue(int32_t)
{
}
