#pragma once

#include "framework/foundation/core/IDirty.h"

namespace Morvik {
namespace Core {

// A dirty flag without an event.
class CDirty : public virtual IDirty
{
public:
    // Starts with the given state.
    explicit CDirty(bool dirty = false);

    // Whether the flag is set.
    bool IsDirty() const override;
    // Clears the flag.
    void ClearDirty() override;
    // Sets the flag.
    virtual void SetDirty();

private:
    bool m_dirty;
};

} // namespace Core
} // namespace Morvik
