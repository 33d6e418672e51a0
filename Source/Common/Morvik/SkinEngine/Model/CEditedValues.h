#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/ICollection.h"
#include "framework/foundation/core/CActEdit.h"
#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/core/IConstCapture.h"
#include "framework/foundation/core/IEventProvider.h"
#include "framework/foundation/core/TIArgCommand.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Morvik {
namespace SkinEngine {

// The values of a model that somebody set since the state last applied: a person's gesture on a widget (an edit,
// or a value set at once, as a pad following the pointer or a key's reset), the host's automation, MIDI, a
// plug-in parameter reaching a value through a link, and whatever a link passes on from them. What the model moves
// by itself (inside a Core::CSelfMoves scope: a skin loading, a state applied, the glides, animations and recorders
// it started) sets nothing here. A value built by an act (an item a count set by it builds) counts as set.
class CEditedValues
{
public:
    CEditedValues() = default;
    // Lets go of every value it follows.
    ~CEditedValues();
    CEditedValues(const CEditedValues&) = delete;
    CEditedValues& operator=(const CEditedValues&) = delete;

    // Notes from now on what sets the value under id: its edits (may be null) beginning, and its changes (changed
    // may be null). Another source under a followed id is added to it.
    void Follow(const char* id, Core::IConstCapture* edits, Core::IEventProvider* changed);
    // The same for the count of collection, written under id: it also notes the least count an act lowered it to.
    void FollowCount(const char* id, DataModel::ICollection& collection);
    // Stops following id, and forgets it was set: a value built again under the name begins unset by a model's
    // own move.
    void Unfollow(const char* id);
    // Stops following every value.
    void UnfollowAll();
    // Whether somebody set the value under id since the last Forget.
    bool WasEdited(const char* id) const { return m_edited.count(id) != 0; }
    // Whether an act holds an edit of a followed value open (a glide holding its target's is none).
    bool AnyEditOpen() const;
    // Whether the value named name is of an item an act took away since the last Forget: its index at or past the
    // least count an act lowered its collection (or one it is nested in) to. Such an item's kept values are let go.
    bool WasLetGo(std::string_view name) const;
    // Every value is unset again: a state was applied.
    void Forget()
    {
        m_edited.clear();
        m_lowered.clear();
    }

private:
    // The listeners of one source of a value.
    class CSource : public Core::ICommand, public Core::TIArgCommand<int>
    {
    public:
        CSource(CEditedValues& owner, const std::string& id, Core::IConstCapture* edits, Core::IEventProvider* changed,
            DataModel::ICollection* collection);
        ~CSource() override;
        CSource(const CSource&) = delete;
        CSource& operator=(const CSource&) = delete;
        // An edit began, or the value (the collection's count) changed.
        void Execute() override;
        // The collection's count is about to become count.
        void Execute(int count) override;
        // Whether an act holds its edit open.
        bool IsEditing() const { return m_act && m_act->IsOpen(); }

    private:
        CEditedValues& m_owner;
        const std::string& m_id;
        Core::IConstCapture* m_edits;
        std::unique_ptr<Core::CActEdit> m_act;
        Core::IEventProvider* m_changed;
        DataModel::ICollection* m_collection;
        // The collection's count before the change told.
        int m_count;
    };

    // Follows a source of id; set when an act builds it.
    void Add(
        const char* id, Core::IConstCapture* edits, Core::IEventProvider* changed, DataModel::ICollection* collection);
    // Notes id set, unless the model moves by itself.
    void NoteAct(const std::string& id);

    std::map<std::string, std::vector<std::unique_ptr<CSource>>, std::less<>> m_followed;
    std::set<std::string, std::less<>> m_edited;
    // By count id: the least count an act lowered the collection to since the last Forget.
    std::map<std::string, int, std::less<>> m_lowered;
};

} // namespace SkinEngine
} // namespace Morvik
