#pragma once

#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/core/IConstCapture.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace Morvik {
namespace SkinEngine {

// The values of a model whose edit began since the state last applied: a person's gesture on a widget, or a link
// passing one on. What the model's own links, glides, animators and timers move by themselves begins no edit.
class CEditedValues
{
public:
    CEditedValues() = default;
    // Lets go of every value it follows.
    ~CEditedValues();
    CEditedValues(const CEditedValues&) = delete;
    CEditedValues& operator=(const CEditedValues&) = delete;

    // Notes the edits of value under id from now on; an id followed already is left as it is.
    void Follow(const char* id, Core::IConstCapture& value);
    // Stops following id, and forgets its edit: a value built again under the name begins unedited.
    void Unfollow(const char* id);
    // Stops following every value.
    void UnfollowAll();
    // Whether an edit of the value under id began since the last Forget.
    bool WasEdited(const char* id) const { return m_edited.count(id) != 0; }
    // Every value is unedited again: a state was applied.
    void Forget() { m_edited.clear(); }

private:
    // The listener of one value's edits.
    class CBegun : public Core::ICommand
    {
    public:
        CBegun(CEditedValues& owner, std::string id, Core::IConstCapture& value);
        ~CBegun() override;
        CBegun(const CBegun&) = delete;
        CBegun& operator=(const CBegun&) = delete;
        void Execute() override { m_owner.m_edited.insert(m_id); }

    private:
        CEditedValues& m_owner;
        const std::string m_id;
        Core::IConstCapture& m_value;
    };

    std::map<std::string, std::unique_ptr<CBegun>, std::less<>> m_followed;
    std::set<std::string, std::less<>> m_edited;
};

} // namespace SkinEngine
} // namespace Morvik
