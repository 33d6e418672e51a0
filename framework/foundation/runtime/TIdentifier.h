#pragma once

namespace Morvik {
namespace Runtime {

// The class or interface identifier of type T, a GUID text in braces. A type
// gets one by specialising this template with a member
//     static constexpr const char* Value = "{...}";
// usually through MORVIK_RUNTIME_IDENTIFIER. Being a compile-time constant,
// the identifier is in place before any initializer runs and never changes.
template <class T>
struct TIdentifier;

} // namespace Runtime
} // namespace Morvik

// Gives a type its identifier. Use at global scope; the type comes last so
// that template types with commas need no extra parentheses:
//     MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::CConstant, Morvik::Math::CConstant)
#define MORVIK_RUNTIME_IDENTIFIER(idText, ...)                                                                         \
    template <>                                                                                                        \
    struct Morvik::Runtime::TIdentifier<__VA_ARGS__>                                                                   \
    {                                                                                                                  \
        static constexpr const char* Value = idText;                                                                   \
    };
