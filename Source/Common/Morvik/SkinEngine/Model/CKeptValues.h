#pragma once

#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelState.h"
#include "framework/foundation/runtime/IDynamicObject.h"

#include <memory>
#include <string_view>
#include <unordered_map>

namespace Morvik {
namespace SkinEngine {

class CSkinStateDocument;

// What a value built again once a state is in takes (an item a count, a link, a glide or an animator builds, whoever
// moved it): the entry the session's state document keeps under its name, which the session writes for it, so that
// the skin shows what it will show once the session is opened again.
class CKeptValues
{
public:
    CKeptValues() = default;
    CKeptValues(const CKeptValues&) = delete;
    CKeptValues& operator=(const CKeptValues&) = delete;

    // The document whose state values are taken from (not owned; null: none is).
    void SetDocument(const CSkinStateDocument* document);
    // The value under object takes the document's entry named id, when it holds one; a collection takes the count
    // entry named "id.count".
    void GiveTo(const char* id, Runtime::IDynamicObject& object);

private:
    // The entries of the document's state by name, made again once its state is another.
    void Index();

    const CSkinStateDocument* m_document = nullptr;
    // The state the entries are of, held while they are.
    std::shared_ptr<const CSkinModelState> m_indexed;
    std::unordered_map<std::string_view, const CSkinModelState::ParamEntry*> m_params;
    std::unordered_map<std::string_view, const CSkinModelState::CurveEntry*> m_curves;
    std::unordered_map<std::string_view, const CSkinModelState::SurfaceEntry*> m_surfaces;
    std::unordered_map<std::string_view, const CSkinModelState::StringEntry*> m_strings;
    std::unordered_map<std::string_view, const CSkinModelState::CountEntry*> m_counts;
};

} // namespace SkinEngine
} // namespace Morvik
