#pragma once
// The platform objects behind widgets and windows, opaque to the portable
// toolkit: the native layer knows what they are.

namespace Morvik {
namespace GUI {

// A native view, or null.
typedef void* NativeView;
// A native window, or null.
typedef void* NativeWindow;

// The native layer's wrapper of one platform message (defined by the native layer).
class INativeEvent;

} // namespace GUI
} // namespace Morvik
