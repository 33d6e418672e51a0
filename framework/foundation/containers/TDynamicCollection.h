#pragma once

#include "framework/foundation/containers/TIVector.h"
#include "framework/foundation/core/TDynamicVector.h"

#include <type_traits>

namespace Morvik {
namespace CoreUtilities {

// A vector interface of I over a dynamic vector of T (T derives from I) that
// owns its elements. The owner resizes the vector and fills it in place.
template <class T, class I, class TIVectorI = Containers::TIVector<I>,
    class V = Core::TDynamicVector<T, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<T>>>
class TDynamicCollection : public TIVectorI
{
public:
    // The storage type.
    typedef V Vector;

    // An empty collection.
    TDynamicCollection() = default;
    // A collection of copies of the other's elements.
    TDynamicCollection(const TDynamicCollection& other) { Assign(other); }
    // Makes this a collection of copies of the other's elements.
    TDynamicCollection& operator=(const TDynamicCollection& other)
    {
        if (this != &other)
            Assign(other);
        return *this;
    }
    // Makes this a collection of copies of the elements of any vector of I.
    TDynamicCollection& operator=(const Containers::TIConstVector<I>& other)
    {
        if (static_cast<const Containers::TIConstVector<I>*>(this) != &other)
            Assign(other);
        return *this;
    }

    // Number of elements.
    int GetCount() const override { return m_elements.GetCount(); }
    // Element at index.
    const I& GetAt(int index) const override { return m_elements[index]; }
    // Element at index, modifiable.
    I& GetAt(int index) override { return m_elements[index]; }

    // The storage, for the owner to resize and fill.
    V& GetElements() { return m_elements; }
    // The storage.
    const V& GetElements() const { return m_elements; }

protected:
    // to = a copy of from: T's assignment from I when it has one, else from
    // the T behind from; an element of another concrete type leaves to as it is.
    static void AssignElement(T& to, const I& from) { AssignFrom(to, from); }

    V m_elements;

private:
    void Assign(const Containers::TIConstVector<I>& other)
    {
        const int n = other.GetCount();
        m_elements.Resize(n, true);
        for (int i = 0; i < n; ++i)
            AssignElement(m_elements[i], other.GetAt(i));
    }

    template <class S>
    static typename std::enable_if<std::is_assignable<T&, const S&>::value>::type AssignFrom(T& to, const S& from)
    {
        to = from;
    }
    template <class S>
    static typename std::enable_if<!std::is_assignable<T&, const S&>::value>::type AssignFrom(T& to, const S& from)
    {
        if (const T* element = dynamic_cast<const T*>(&from))
            to = *element;
    }
};

} // namespace CoreUtilities
} // namespace Morvik
