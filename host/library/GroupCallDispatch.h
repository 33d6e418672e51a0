#pragma once
// Every host call that has an entry routine binds one operation of the group
// interface and its arguments in a functor; one dispatcher runs it on the
// group singleton, optionally under the group lock, and turns every exception
// into a host error code.
#include "host/library/CDAEError.h"
#include "host/library/CProcessGroupInterface.h"
#include "host/library/LibraryGroupState.h"

#include <cstdint>
#include <new>
#include <tuple>
#include <utility>

// A bound call of one group operation; lives on the entry routine's stack.
struct SGenFuncRetLong
{
    // Runs the operation on the group singleton and returns its code unchanged.
    virtual int32_t operator()() = 0;

protected:
    ~SGenFuncRetLong() = default;
};

// A group operation bound with copies of its arguments.
template <typename... TArgs>
struct TGroupFunc final : SGenFuncRetLong
{
    // The interface operation the functor calls.
    typedef int32_t (CProcessGroupInterface::*Member)(TArgs...);

    // Binds the operation and copies of the arguments.
    explicit TGroupFunc(Member member, TArgs... args) : m_member(member), m_args(args...) { }

    int32_t operator()() override
    {
        return std::apply([this](TArgs... args) { return (GroupSingleton()->*m_member)(args...); }, m_args);
    }

private:
    Member m_member;
    std::tuple<TArgs...> m_args;
};

// Functors by number of arguments.
using S0ArgGroupFunc = TGroupFunc<>;
template <typename A1>
using S1ArgGroupFunc = TGroupFunc<A1>;
template <typename A1, typename A2>
using S2ArgGroupFunc = TGroupFunc<A1, A2>;
template <typename A1, typename A2, typename A3>
using S3ArgGroupFunc = TGroupFunc<A1, A2, A3>;
template <typename A1, typename A2, typename A3, typename A4>
using S4ArgGroupFunc = TGroupFunc<A1, A2, A3, A4>;
template <typename A1, typename A2, typename A3, typename A4, typename A5>
using S5ArgGroupFunc = TGroupFunc<A1, A2, A3, A4, A5>;
template <typename A1, typename A2, typename A3, typename A4, typename A5, typename A6>
using S6ArgGroupFunc = TGroupFunc<A1, A2, A3, A4, A5, A6>;

// Scoped guard around calls that would run with the plug-in's resources selected; no effect here.
class ResourceContextGuard
{
public:
    // Records whether the context word is set.
    explicit ResourceContextGuard(int32_t contextWord) : m_active(contextWord != 0) { }
    // Nothing to restore.
    ~ResourceContextGuard() = default;
    // Whether the context word was set.
    bool IsActive() const { return m_active; }

private:
    bool m_active;
};

// Runs the functor on the group singleton; -7026 when there is none (before NewMachOPlugIn or after
// CloseMachOPlugIn). With lock set and HostCallLockLevel not 0 the group lock is held around the call.
int32_t DispatchGroupCall(SGenFuncRetLong& functor, bool useResourceContext, bool lock);

// Runs a call whose caller cannot take an exception: std::bad_alloc gives -9006, CDAEError its code, anything
// else -7401.
template <typename TCall>
int32_t CallGuarded(TCall call)
{
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return HostError::kOutOfMemory;
    } catch (const CDAEError& error) {
        return error.Code();
    } catch (...) {
        return HostError::kUnexpected;
    }
}

// Runs the functor as CallGuarded does.
int32_t CallGroupFunctorGuarded(SGenFuncRetLong& functor);

// The library's resource-context word (0 after NewMachOPlugIn).
int32_t& ResourceContextWord();
