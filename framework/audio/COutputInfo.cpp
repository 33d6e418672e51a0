/*
 * Gives an output channel its texts by passing construction and copying on to CObjectInfo, and
 * adds no data of its own.
 */
#include "framework/audio/COutputInfo.h"

namespace Morvik {
namespace Audio {
namespace DSP {

COutputInfo::COutputInfo() : DataModel::CObjectInfo("Out", nullptr)
{
}

COutputInfo::COutputInfo(const COutputInfo& other)
    : DataModel::IConstObjectInfo(), DataModel::IObjectInfo(), IOutputInfo(), DataModel::CObjectInfo(other)
{
}

COutputInfo& COutputInfo::operator=(const COutputInfo& other)
{
    DataModel::CObjectInfo::operator=(other);
    return *this;
}

} // namespace DSP
} // namespace Audio
} // namespace Morvik
