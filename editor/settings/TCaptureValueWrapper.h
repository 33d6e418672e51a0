#pragma once

#include "editor/settings/TConstCaptureValueWrapper.h"
#include "framework/datamodel/TICaptureObjectWrapper.h"

namespace Morvik {
namespace DataModel {

// A getter and a setter of an owner object seen as a writable float parameter with an info of
// its own, with optional begin and end members of an interactive edit. No range check: the info
// only describes the range to the widgets and links.
// GetterOwner and SetterOwner name the classes that declare the getter and the setter when they
// are virtual bases of Owner.
template <class Owner, class Info, class ConcreteInfo, class V, class V2, class EventProvider = Core::CEventProvider,
    class GetterOwner = Owner, class SetterOwner = Owner>
class TCaptureValueWrapper : public TConstCaptureValueWrapper<Owner, Info, ConcreteInfo, V, EventProvider, GetterOwner>,
                             public virtual TICaptureObjectWrapper<float, Info>
{
    typedef TConstCaptureValueWrapper<Owner, Info, ConcreteInfo, V, EventProvider, GetterOwner> Base;

public:
    // The setter type.
    typedef void (SetterOwner::*Setter)(V2);
    // The begin and end members' type.
    typedef void (Owner::*CaptureMember)();

    // Reads through getter, writes through setter; begin and end (both or neither) edit the owner.
    TCaptureValueWrapper(Owner* owner, typename Base::Getter getter, Setter setter, CaptureMember begin = nullptr,
        CaptureMember end = nullptr, Core::IEventProvider* ownerValueChanged = nullptr,
        Core::IEventProvider* ownerCaptureBegun = nullptr, Core::IEventProvider* ownerCaptureEnded = nullptr)
        : Base(owner, getter, ownerValueChanged, ownerCaptureBegun, ownerCaptureEnded)
        , m_setter(setter)
        , m_begin(begin)
        , m_end(end)
    {
    }

    // Writes the converted value; tells the own listeners unless the owner tells them itself.
    void SetValue(float value) override
    {
        if (this->m_owner)
            (static_cast<SetterOwner*>(this->m_owner)->*m_setter)(ValueWrapperConversion::FromFloat<V2>(value));
        if (!this->m_ownerValueChanged)
            this->m_valueChanged.Notify();
    }
    // Begins the owner's edit; marks the wrapper itself unless the owner reports its edits.
    void BeginCapture() override
    {
        if (this->m_owner && m_begin)
            (this->m_owner->*m_begin)();
        if (OwnerReports(this->m_ownerCaptureBegun) || this->m_captured)
            return;
        this->m_captured = true;
        this->m_captureBegun.Notify();
    }
    // Ends the owner's edit; clears the wrapper's mark unless the owner reports its edits.
    void EndCapture() override
    {
        if (this->m_owner && m_end)
            (this->m_owner->*m_end)();
        if (OwnerReports(this->m_ownerCaptureEnded) || !this->m_captured)
            return;
        this->m_captured = false;
        this->m_captureEnded.Notify();
    }

private:
    bool OwnerReports(Core::IEventProvider* provider) const { return m_begin && m_end && provider; }

    Setter m_setter;
    CaptureMember m_begin;
    CaptureMember m_end;
};

} // namespace DataModel
} // namespace Morvik
