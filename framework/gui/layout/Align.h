#pragma once

namespace Morvik {
namespace Core {
namespace Align {

// Horizontal alignment.
enum EHAlign
{
    eLeft = 0,
    eHCenter = 1,
    eRight = 2
};

// Vertical alignment.
enum EVAlign
{
    eTop = 0,
    eVCenter = 1,
    eBottom = 2
};

} // namespace Align
} // namespace Core
} // namespace Morvik
