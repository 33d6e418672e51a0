#pragma once

#include "framework/foundation/core/CGlides.h"
#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/core/IConstCapture.h"

namespace Morvik {
namespace Core {

// One edit (a capture) followed for whether somebody's act holds it open: a glide's holding it (its edit begun by a
// glide) does not.
class CActEdit : public ICommand
{
public:
    // Follows edits (not owned; it outlives this).
    explicit CActEdit(IConstCapture& edits);
    ~CActEdit() override;
    CActEdit(const CActEdit&) = delete;
    CActEdit& operator=(const CActEdit&) = delete;

    // The edit began.
    void Execute() override { m_byGlide = CGlides::Any(); }
    // Whether it is open, and not by a glide.
    bool IsOpen() const { return m_edits.IsCapturing() && !m_byGlide; }
    // The edit followed.
    IConstCapture& GetEdits() const { return m_edits; }

private:
    IConstCapture& m_edits;
    // Whether its last begin was a glide's.
    bool m_byGlide = false;
};

} // namespace Core
} // namespace Morvik
