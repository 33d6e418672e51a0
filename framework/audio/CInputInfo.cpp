/*
 * Leaves the storing and copying of an input's texts to the object info base.
 */
#include "framework/audio/CInputInfo.h"

namespace Morvik {
namespace Audio {
namespace DSP {

CInputInfo::CInputInfo() : DataModel::CObjectInfo("In", nullptr)
{
}

// The virtual bases are listed because the most derived class constructs them; they take nothing
// from other, and the texts come over through CObjectInfo.
CInputInfo::CInputInfo(const CInputInfo& other)
    : DataModel::IConstObjectInfo(), DataModel::IObjectInfo(), IInputInfo(), DataModel::CObjectInfo(other)
{
}

CInputInfo& CInputInfo::operator=(const CInputInfo& other)
{
    DataModel::CObjectInfo::operator=(other);
    return *this;
}

} // namespace DSP
} // namespace Audio
} // namespace Morvik
