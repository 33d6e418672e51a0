#pragma once
// Type encodings of methods, derived from the implementation's C++ signature
// at compile time, so a method's encoding cannot drift from the function that
// implements it. A type without an encoding does not compile.
//
// Structs get theirs where they are defined, by specialising TEncoding with
// `value` (the full form, "{_NSPoint=ff}") and `name` (the form under two or
// more pointers, "{_NSPoint}").
#include "platform/objcruntime/ObjCRuntime.h"

#include <cstddef>
#include <type_traits>

namespace Platform {
namespace ObjC {

// A compile-time encoding text of N characters.
template <size_t N>
struct TEncodingText
{
    char text[N + 1] = {};
};

// The text of a string literal.
template <size_t N>
constexpr TEncodingText<N - 1> EncodingText(const char (&literal)[N])
{
    TEncodingText<N - 1> result;
    for (size_t i = 0; i + 1 < N; ++i)
        result.text[i] = literal[i];
    return result;
}

// Two texts one after the other.
template <size_t N, size_t M>
constexpr TEncodingText<N + M> operator+(const TEncodingText<N>& first, const TEncodingText<M>& second)
{
    TEncodingText<N + M> result;
    for (size_t i = 0; i < N; ++i)
        result.text[i] = first.text[i];
    for (size_t i = 0; i < M; ++i)
        result.text[N + i] = second.text[i];
    return result;
}

// The encoding of T; left undefined for types that have none.
template <class T>
struct TEncoding;

#define MORVIK_OBJC_ENCODING(Type, Text)                                                                               \
    template <>                                                                                                        \
    struct TEncoding<Type>                                                                                             \
    {                                                                                                                  \
        static constexpr auto value = EncodingText(Text);                                                              \
        static constexpr auto name = value;                                                                            \
    }

MORVIK_OBJC_ENCODING(void, "v");
MORVIK_OBJC_ENCODING(id, "@");
MORVIK_OBJC_ENCODING(SEL, ":");
MORVIK_OBJC_ENCODING(Class, "#");
MORVIK_OBJC_ENCODING(bool, "B");
MORVIK_OBJC_ENCODING(char, "c");
MORVIK_OBJC_ENCODING(signed char, "c");
MORVIK_OBJC_ENCODING(unsigned char, "C");
MORVIK_OBJC_ENCODING(short, "s");
MORVIK_OBJC_ENCODING(unsigned short, "S");
MORVIK_OBJC_ENCODING(int, "i");
MORVIK_OBJC_ENCODING(unsigned, "I");
MORVIK_OBJC_ENCODING(long long, "q");
MORVIK_OBJC_ENCODING(unsigned long long, "Q");
MORVIK_OBJC_ENCODING(float, "f");
MORVIK_OBJC_ENCODING(double, "d");
MORVIK_OBJC_ENCODING(char*, "*");
MORVIK_OBJC_ENCODING(const char*, "r*");

#undef MORVIK_OBJC_ENCODING

// The pointee's part of a pointer's encoding.
template <class T>
constexpr auto PointeeEncoding()
{
    if constexpr (std::is_pointer<T>::value)
        return TEncoding<T>::name;
    else
        return TEncoding<T>::value;
}

// A pointer: '^' and the pointee, whose struct contents are spelled out
// only directly under the first pointer ("^{_NSRect=...}", "^^{_NSRect}").
template <class T>
struct TEncoding<T*>
{
    static constexpr auto value = EncodingText("^") + PointeeEncoding<T>();
    static constexpr auto name = EncodingText("^") + TEncoding<T>::name;
};

// A pointer to const: 'r' before the pointer's encoding.
template <class T>
struct TEncoding<const T*>
{
    static constexpr auto value = EncodingText("r") + TEncoding<T*>::value;
    static constexpr auto name = EncodingText("r") + TEncoding<T*>::name;
};

// The encoding of a method type: its result, then every argument (receiver and selector included).
template <class F>
struct TMethodEncoding;
template <class R, class... A>
struct TMethodEncoding<R(A...)>
{
    static constexpr auto value = (TEncoding<R>::value + ... + TEncoding<A>::value);
};

// The encoding of an implementation function, such as "v@:@" for
// void (*)(id, SEL, id); or of a function type, MethodEncoding<void(id, SEL)>().
template <class F>
constexpr const char* MethodEncoding(F* = nullptr)
{
    return TMethodEncoding<F>::value.text;
}

// Adds an instance method with the encoding of its implementation (see class_addMethod).
template <class R, class... A>
BOOL AddMethod(Class cls, SEL name, R (*implementation)(A...))
{
    return class_addMethod(cls, name, reinterpret_cast<IMP>(implementation), MethodEncoding(implementation));
}

} // namespace ObjC
} // namespace Platform
