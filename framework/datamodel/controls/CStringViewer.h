#pragma once

#include "framework/datamodel/controls/CBaseStringViewer.h"
#include "framework/foundation/core/TIConnect.h"

namespace Morvik {
namespace DataModel {
namespace Controls {

// The read-only string of text widgets, rebindable.
class CStringViewer : public CBaseStringViewer, public virtual Core::TIConnect<IConstString>
{
public:
    // Follows text.
    explicit CStringViewer(IConstString& text) : CBaseStringViewer(text) { }
    // Follows another string (null is ignored).
    void Connect(IConstString* text) override { CBaseStringViewer::Connect(text); }
};

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
