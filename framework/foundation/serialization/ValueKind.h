#pragma once

namespace Morvik {
namespace Serialization {

// Kind codes of the value cells, shared by the in-memory and the incremental
// data objects and saved as a cell's "type".
enum EValueKind
{
    kValueKindNone = -1,
    kValueKindObject = 0,
    kValueKindBool = 1,
    kValueKindInt = 2,
    kValueKindFloat = 3,
    kValueKindDouble = 4,
    kValueKindString = 5,
    kValueKindData = 6,
};

} // namespace Serialization
} // namespace Morvik
