#pragma once

#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectTypes.h"
#include "framework/datamodel/CStringInfo.h"
#include "framework/foundation/core/CEventProvider.h"

#include <functional>

namespace Morvik {
namespace SkinEngine {

// Shows a text property of a live object to the skin model as a read-only
// string, read through its getter each time; it announces nothing.
template <class T>
class TConstStringPropertyWrapper : public virtual ConstStringWrapper
{
public:
    // Over target (not owned) and its getter; the info is named name.
    template <class G>
    TConstStringPropertyWrapper(T* target, const char* (G::*getter)() const, const char* name)
        : m_target(target), m_getter([getter](const T& object) { return (object.*getter)(); })
    {
        m_info.SetName(name);
    }

    // The target's text; "" once disconnected.
    const char* GetValue() const override
    {
        const char* text = m_target ? m_getter(*m_target) : nullptr;
        return text ? text : "";
    }
    // Never fired.
    Core::IEventProvider& GetValueChangedEvents() override { return m_changed; }
    Core::IEventProvider& GetBeginCaptureEvent() override { return m_begun; }
    Core::IEventProvider& GetEndCaptureEvent() override { return m_ended; }
    // Never capturing.
    bool IsCapturing() const override { return false; }
    // The info with the object's name.
    const DataModel::Objects::IConstStringInfo& GetInfo() const override { return m_info; }
    DataModel::Objects::IConstStringInfo& GetInfo() override { return m_info; }
    // Lets go of the target.
    void Disconnect() override { m_target = nullptr; }

private:
    T* m_target;
    std::function<const char*(const T&)> m_getter;
    DataModel::Objects::CStringInfo m_info;
    Core::CEventProvider m_changed;
    Core::CEventProvider m_begun;
    Core::CEventProvider m_ended;
};

} // namespace SkinEngine
} // namespace Morvik
