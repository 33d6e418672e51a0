#pragma once

#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelState.h"

#include <map>
#include <memory>
#include <string>

namespace Morvik {
namespace SkinEngine {

class CSkinModel;

// The skin state a session holds: the state last handed over (a session, an undo step, a preset, the host's), kept
// whole while the skin shown takes what it can of it, with the values somebody set taken in at each capture. What
// the skin does not take (items it did not build, values it does not have, a count it holds lower than it was
// given) and what the skin moves by itself (its links as they resume, glides, animators, formulas) is written back
// as it came; what a person, the host or MIDI set, and what links passed on from them, is written as the model
// holds it; only a count such an act lowered lets the values of the items it took away go. The state is shared
// and never changed in place: an apply holds the one it walks, whatever a capture or another state handed over
// meanwhile makes of the document.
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
    // Once model took the document's state: what the values nobody sets from now on are written as (those the state
    // held that took the plug-in's values over it as the model holds them), and the counts its persistent
    // collections were left at.
    void NoteApplied(CSkinModel& model);
    // The document becomes the values model holds that somebody set since the apply, beside the others as they
    // came. A count lowered by an act lets the kept entries of the items past it go.
    void Capture(CSkinModel& model);
    // As Capture, but of what model does not hold only the items of its own collections stay: another skin was
    // chosen, and what it moved by itself as it loaded is its own move.
    void KeepOnly(CSkinModel& model);

private:
    // The counts of state become those the last apply left.
    void NoteCounts(const CSkinModelState& state);
    // The document's state with the values model took from the plug-in over it as model holds them.
    std::shared_ptr<CSkinModelState> WithValuesTakenFromThePlugIn(CSkinModel& model) const;
    // What model holds once its proxies published what they hold pending, the values and counts nobody set as
    // handed.
    std::shared_ptr<CSkinModelState> Captured(CSkinModel& model);

    StatePtr m_state;
    // The state last applied (or kept alone): what the values nobody set since are written as.
    StatePtr m_handed;
    // By count entry name ("id.count"): the count the last apply left the collection at.
    std::map<std::string, int> m_applied;
};

} // namespace SkinEngine
} // namespace Morvik
