#pragma once

#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelState.h"

#include <map>
#include <memory>
#include <string>

namespace Morvik {
namespace SkinEngine {

class CSkinModel;

// The skin state a session holds: the state last handed over (a session, an undo step, a preset, the host's), kept
// whole while the skin shown takes what it can of it, with the values the skin's model holds taken in at each
// capture. What the skin does not take (items it did not build, values it does not have, a count it holds lower
// than it was given) is written back as it came; only a count lowered since the state was applied lets the values
// of the items it took away go. The state is shared and never changed in place: an apply holds the one it walks,
// whatever a capture or another state handed over meanwhile makes of the document.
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
    // Once model took the document's state: the counts its persistent collections were left at, from which a
    // capture tells a count lowered since.
    void NoteApplied(CSkinModel& model);
    // The document becomes the values model holds, beside the entries it does not hold, as they came. A count the
    // model still holds as the apply left it is written as it was handed; one lowered since is the model's, and the
    // kept entries of the items past it go.
    void Capture(CSkinModel& model);
    // The document becomes the values model holds, and nothing else: another skin was chosen.
    void KeepOnly(CSkinModel& model);

private:
    // The counts of state become those the last apply left.
    void NoteCounts(const CSkinModelState& state);

    StatePtr m_state;
    // By count entry name ("id.count"): the count the last apply left the collection at.
    std::map<std::string, int> m_applied;
};

} // namespace SkinEngine
} // namespace Morvik
