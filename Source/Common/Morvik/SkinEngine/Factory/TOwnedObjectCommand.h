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
    explicit TOwnedObjectCommand(T* object) : m_object(object), m_alive(std::make_shared<char>(0)) { }

    // Deletes the object.
    void Execute() override
    {
        m_object.reset();
        m_alive.reset();
    }
    // The object, or null once deleted.
    T* Get() const { return m_object.get(); }
    // Expires when the object is deleted, for the commands that only refer to it.
    std::weak_ptr<const void> GetAliveToken() const { return m_alive; }

private:
    std::unique_ptr<T> m_object;
    std::shared_ptr<char> m_alive;
};

} // namespace SkinEngine
} // namespace Morvik
