/*
 * Adds a picture to the texts kept by CObjectInfo; constructor and setter pass the ownership flag
 * to TOwnership as 1 or 0, which then decides about deletion.
 */
#include "framework/datamodel/CActionInfo.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CActionInfo::CActionInfo(const char* name, const char* comment, const Graphics::I2DGraphics* picture, bool owned)
    : CObjectInfo(name, comment), m_picture(picture, owned ? 1 : 0)
{
}

CActionInfo::~CActionInfo() = default;

const Graphics::I2DGraphics* CActionInfo::GetGraphics() const
{
    return m_picture.Get();
}

void CActionInfo::SetGraphics(const Graphics::I2DGraphics* picture, bool owned)
{
    m_picture.Set(picture, owned ? 1 : 0);
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
