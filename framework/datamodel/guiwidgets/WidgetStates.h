#pragma once

#include <cstdint>

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

namespace PushableWidget {

// The look of a widget that can be pressed; also the index of its image.
enum EStateValue : int32_t
{
    kDisabled = 0,
    kNormal = 1,
    kFocus = 2,
    kHover = 3,
    kPushed = 4,
};

// Number of looks, so of images per set.
const int kStatesCount = 5;

} // namespace PushableWidget

namespace InactiveWidget {

// The look of a read-only widget; also the index of its image.
enum EStateValue : int32_t
{
    kInactive = 0,
    kActive = 1,
};

// Number of looks, so of images per set.
const int kStatesCount = 2;

} // namespace InactiveWidget

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
