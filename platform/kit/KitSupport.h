#pragma once
// Internal helpers of the kit: the C++ state that kit objects carry in their
// "_kitData" instance variable, and class definition shortcuts.
#include "platform/kit/Kit.h"

#include <cstring>
#include <typeinfo>

namespace Platform {
namespace Kit {
namespace Detail {

// Base of the state a kit object owns; deleted by the object's dealloc.
class CKitData
{
public:
    virtual ~CKitData() = default;
};

// Offset of "_kitData" (the first variable of every kit class with state).
ptrdiff_t KitDataOffset();

// The object's state, or null.
inline CKitData* RawData(id self)
{
    if (!self)
        return nullptr;
    CKitData* data;
    std::memcpy(&data, reinterpret_cast<char*>(self) + KitDataOffset(), sizeof data);
    return data;
}

// The object's state as T, or null when it has none or of another kind.
template <class T>
T* Data(id self)
{
    return dynamic_cast<T*>(RawData(self));
}

// Owner and type of a data member pointer.
template <class M>
struct TDataMember;
template <class T, class F>
struct TDataMember<F T::*>
{
    using Owner = T;
    using Type = F;
};

// A getter method: the field of the object's state, or its zero value without state.
template <auto Field>
typename TDataMember<decltype(Field)>::Type DataField(id self, SEL)
{
    using TMember = TDataMember<decltype(Field)>;
    const typename TMember::Owner* data = Data<typename TMember::Owner>(self);
    return data ? data->*Field : typename TMember::Type{};
}

// State that owns one counted native reference and releases it with the object.
template <class Ref, void (*ReleaseRef)(Ref)>
class TNativeRefData : public CKitData
{
public:
    // Takes over `owned`, already retained for this object.
    explicit TNativeRefData(Ref owned) : ref(owned) { }
    ~TNativeRefData() override
    {
        if (ref)
            ReleaseRef(ref);
    }
    TNativeRefData(const TNativeRefData&) = delete;
    TNativeRefData& operator=(const TNativeRefData&) = delete;

    const Ref ref;
};

// Replaces the object's state (deleting the previous one).
void SetData(id self, CKitData* data);

// Says on stderr that the object holds state of another kind than the one
// asked for, which is about to replace it: two kinds of state on one object
// are a fault of its classes, and what the other state kept is lost.
void ReportDataOfAnotherKind(id self, const std::type_info& wanted, const CKitData& held);

// The object's state as T, made on first use; state of another kind is
// reported, then replaced.
template <class T>
T& EnsureData(id self)
{
    CKitData* held = RawData(self);
    T* data = dynamic_cast<T*>(held);
    if (!data) {
        if (held)
            ReportDataOfAnotherKind(self, typeid(T), *held);
        data = new T;
        SetData(self, data);
    }
    return *data;
}

// An init method that gives the object its state T and answers it.
template <class T>
id InitWithData(id self, SEL)
{
    EnsureData<T>(self);
    return self;
}

// A kit class under NSObject (with a "_kitData" variable when withData) or
// under the named kit superclass; registered at once.
Class DefineClass(const char* name, const char* superName, bool withData);

// Adds an instance method with the encoding of its implementation.
template <class F>
void AddMethod(Class cls, const char* selector, F f)
{
    ObjC::AddMethod(cls, Selector(selector), f);
}

// Adds a class method with the encoding of its implementation.
template <class F>
void AddClassMethod(Class cls, const char* selector, F f)
{
    ObjC::AddMethod(ObjC::object_getClass(reinterpret_cast<id>(cls)), Selector(selector), f);
}

// Sends alloc to the class and init to the result.
id AllocInit(Class cls);

// Registers the Foundation part of the kit.
void LoadFoundation();
// Registers the window-system part of the kit.
void LoadAppKit();

} // namespace Detail
} // namespace Kit
} // namespace Platform
