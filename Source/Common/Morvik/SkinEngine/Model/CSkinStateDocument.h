#pragma once

#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelState.h"

#include <map>
#include <memory>
#include <string>

namespace Morvik {
namespace SkinEngine {

class CSkinModel;

// The skin state a session holds: the state last handed over (a session, an undo step, a preset, the host's), kept
// whole while the skin shown takes what it can of it, with the values the musician edited taken in at each capture.
// What the skin does not take (items it did not build, values it does not have, a count it holds lower than it was
// given) and what the skin moves by itself (its links as they resume, glides, animators, formulas) is written back
// as it came; only a count the musician's own edit lowered lets the values of the items it took away go. The state
// is shared and never changed in place: an apply holds the one it walks, whatever a capture or another state handed
// over meanwhile makes of the document.
class CSkinStateDocument
{
public:
    typedef std::shared_ptr<const CSkinModelState> StatePtr;

    // An empty state.
    CSkinStateDocument();

    // The state as it stands: what a session writes and what an apply walks.
    const StatePtr& Get() const { return m_state; }
    // The handed state becomes the document, every entry of it kept until a capture finds the model holding it;
    // state is left empty.
    void Hand(CSkinModelState& state);
    // Once model took the document's state: what the values the musician does not edit from now on are written as,
    // and the counts its persistent collections were left at, from which a capture tells a count an edit moved.
    void NoteApplied(CSkinModel& model);
    // The document becomes the values model holds that the musician edited since the apply, beside the others as
    // they came. A count is the model's only once an edit moved it from where the apply left it; lowered so, the
    // kept entries of the items past it go.
    void Capture(CSkinModel& model);
    // The document becomes the values model holds, and nothing else: another skin was chosen.
    void KeepOnly(CSkinModel& model);

private:
    // The counts of state become those the last apply left.
    void NoteCounts(const CSkinModelState& state);

    StatePtr m_state;
    // The state last applied (or kept alone): what the values the musician did not edit since are written as.
    StatePtr m_handed;
    // By collection id: the least count the musician lowered it to since; what the items past it held is let go.
    std::map<std::string, int> m_letGo;
    // By count entry name ("id.count"): the count the last apply left the collection at.
    std::map<std::string, int> m_applied;
};

} // namespace SkinEngine
} // namespace Morvik
