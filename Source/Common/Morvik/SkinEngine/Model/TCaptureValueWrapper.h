#pragma once

#include <cmath>
#include <limits>

#include "Source/Common/Morvik/SkinEngine/Model/TConstCaptureValueWrapper.h"
#include "framework/datamodel/TICaptureObjectWrapper.h"

namespace Morvik {
namespace DataModel {

// The writable form of TConstCaptureValueWrapper: writing calls the setter
// with the value converted to A (bool: non-zero and not NaN; int: truncated,
// NaN refused, saturated to the int range). An optional argument range keeps
// writes from skins, presets and sessions within what the target can take.
template <class T, class IInfo, class CInfo, class V, class A, class Event>
class TCaptureValueWrapper : public TConstCaptureValueWrapper<T, IInfo, CInfo, V, Event>,
                             public virtual TICaptureObjectWrapper<float, IInfo>
{
    typedef TConstCaptureValueWrapper<T, IInfo, CInfo, V, Event> Base;

public:
    // Writes the property of a target.
    typedef std::function<void(T&, A)> Setter;
    // A begin- or end-capture function of the target.
    typedef std::function<void(T&)> CaptureFunction;

    // Over target, getter and setter (members of T or of its bases), and the
    // relayed change event (may be null); no capture functions.
    template <class G, class S>
    TCaptureValueWrapper(T* target, V (G::*getter)() const, void (S::*setter)(A), Core::IEventProvider* changed)
        : Base(target, getter, changed, nullptr, nullptr), m_setter(MakeSetter(setter))
    {
    }

    // The same with begin- and end-capture functions and their relayed events.
    template <class G, class S, class B>
    TCaptureValueWrapper(T* target, V (G::*getter)() const, void (S::*setter)(A), void (B::*begin)(), void (B::*end)(),
        Core::IEventProvider* changed, Core::IEventProvider* begun, Core::IEventProvider* ended)
        : Base(target, getter, changed, begun, ended)
        , m_setter(MakeSetter(setter))
        , m_begin(MakeCapture(begin))
        , m_end(MakeCapture(end))
    {
    }

    // Limits what reaches the setter to [min, max] (applied before conversion).
    void SetArgumentRange(float min, float max)
    {
        m_hasRange = min <= max;
        m_min = min;
        m_max = max;
    }

    // Calls the setter with the converted value; without a relayed change
    // event the wrapper announces the write itself.
    void SetValue(float value) override
    {
        T* target = this->Target();
        if (target && m_setter) {
            A argument;
            if (Convert(value, argument))
                m_setter(*target, argument);
        }
        if (!this->RelaysChanges())
            this->NotifyValueChanged();
    }

    // Runs the target's begin function, or keeps the captured flag itself.
    void BeginCapture() override
    {
        if (m_begin) {
            if (T* target = this->Target())
                m_begin(*target);
        }
        if (!m_begin || !this->RelaysCaptures())
            this->MarkCaptureBegun();
    }

    // Runs the target's end function, or keeps the captured flag itself.
    void EndCapture() override
    {
        if (m_end) {
            if (T* target = this->Target())
                m_end(*target);
        }
        if (!m_end || !this->RelaysCaptures())
            this->MarkCaptureEnded();
    }

private:
    template <class S>
    static Setter MakeSetter(void (S::*setter)(A))
    {
        if (!setter)
            return Setter();
        return [setter](T& object, A value) { (object.*setter)(value); };
    }

    template <class B>
    static CaptureFunction MakeCapture(void (B::*function)())
    {
        if (!function)
            return CaptureFunction();
        return [function](T& object) { (object.*function)(); };
    }

    float Limit(float value) const
    {
        if (!m_hasRange)
            return value;
        return value < m_min ? m_min : (value > m_max ? m_max : value);
    }

    bool Convert(float value, bool& argument) const
    {
        argument = value != 0.0f && !std::isnan(value);
        return true;
    }

    bool Convert(float value, int& argument) const
    {
        if (std::isnan(value))
            return false;
        const double limited = std::trunc(static_cast<double>(Limit(value)));
        if (limited >= static_cast<double>(std::numeric_limits<int>::max()))
            argument = std::numeric_limits<int>::max();
        else if (limited <= static_cast<double>(std::numeric_limits<int>::min()))
            argument = std::numeric_limits<int>::min();
        else
            argument = static_cast<int>(limited);
        return true;
    }

    bool Convert(float value, float& argument) const
    {
        argument = Limit(value);
        return true;
    }

    Setter m_setter;
    CaptureFunction m_begin;
    CaptureFunction m_end;
    bool m_hasRange = false;
    float m_min = 0.0f;
    float m_max = 0.0f;
};

} // namespace DataModel
} // namespace Morvik
