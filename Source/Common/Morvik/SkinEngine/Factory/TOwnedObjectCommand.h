#pragma once

#include "framework/foundation/core/ICommand.h"

#include <memory>

namespace Morvik {
namespace SkinEngine {

// Keeps an object that no widget list can hold (a tooltip) with the skin
// UI's commands run when the skin goes: running it, or dropping it unrun,
// deletes the object.
template <class T>
class TOwnedObjectCommand : public Core::ICommand
{
public:
    // Owns object.
    explicit TOwnedObjectCommand(T* object) : m_object(object) { }

    // Deletes the object.
    void Execute() override { m_object.reset(); }
    // The object, or null once deleted.
    T* Get() const { return m_object.get(); }

private:
    std::unique_ptr<T> m_object;
};

} // namespace SkinEngine
} // namespace Morvik
