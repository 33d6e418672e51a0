#pragma once

#include "framework/datamodel/CObjectInfo.h"
#include "framework/datamodel/IActionInfo.h"
#include "framework/foundation/core/TOwnership.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// An action's name, comment and picture.
class CActionInfo : public CObjectInfo, public virtual IActionInfo
{
public:
    // The texts (null gives "") and the picture with its ownership.
    explicit CActionInfo(const char* name = nullptr, const char* comment = nullptr,
        const Graphics::I2DGraphics* picture = nullptr, bool owned = false);
    // Deletes an owned picture.
    ~CActionInfo() override;

    CActionInfo(const CActionInfo&) = delete;
    CActionInfo& operator=(const CActionInfo&) = delete;

    // The picture, or null.
    const Graphics::I2DGraphics* GetGraphics() const override;
    // Deletes an owned picture and holds the new one; notifies nothing.
    void SetGraphics(const Graphics::I2DGraphics* picture, bool owned) override;

private:
    Core::TOwnership<const Graphics::I2DGraphics> m_picture;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
