#pragma once

#include "framework/foundation/core/ICommand.h"

#include <functional>

namespace Morvik {
namespace SkinEngine {

// Binds a control back to the placeholder it was created on once its skin
// is dropped (the placeholder outlives the control's link to the model).
template <class Target, class Source>
class TReconnectCommand : public Core::ICommand
{
public:
    // Calls (target.*member)(source); nothing is owned.
    template <class M>
    TReconnectCommand(Target* target, void (M::*member)(Source*), Source* source)
        : m_target(target), m_connect([member](Target& object, Source* s) { (object.*member)(s); }), m_source(source)
    {
    }

    // Calls (target.*member)(*source) for a member taking the source by reference.
    template <class M>
    TReconnectCommand(Target* target, void (M::*member)(const Source&), Source* source)
        : m_target(target), m_connect([member](Target& object, Source* s) { (object.*member)(*s); }), m_source(source)
    {
    }

    // Connects the target to the placeholder.
    void Execute() override { m_connect(*m_target, m_source); }

private:
    Target* m_target;
    std::function<void(Target&, Source*)> m_connect;
    Source* m_source;
};

} // namespace SkinEngine
} // namespace Morvik
