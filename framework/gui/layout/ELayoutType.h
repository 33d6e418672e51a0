#pragma once

namespace Morvik {
namespace Layout {

// How a group arranges its children.
enum ELayoutType
{
    eHorizontal = 0,
    eVertical = 1,
    eStack = 2
};

} // namespace Layout
} // namespace Morvik
