/*
 * Gives a newly built model object the value a state document holds under its name. Each request
 * first brings the name maps up to date with the document's current state, then picks the map by
 * the object's kind. An object without an entry keeps the value it has. The maps point into the
 * state they were made from, so that state is held along with them.
 */
#include "Source/Common/Morvik/SkinEngine/Model/CKeptValues.h"

#include "Source/Common/Morvik/SkinEngine/Model/CSkinStateDocument.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"

#include <string>

namespace Morvik {
namespace SkinEngine {

namespace {

// The entry of byName named id, or null.
template <class M>
auto Entry(const M& byName, const char* id) -> typename M::mapped_type
{
    // The id becomes a string view to be looked up, so it must not be null.
    const auto found = byName.find(id);
    return found == byName.end() ? nullptr : found->second;
}

} // namespace

void CKeptValues::SetDocument(const CSkinStateDocument* document)
{
    m_document = document;
    // Forgetting the state makes the next request index the new document's.
    m_indexed.reset();
    m_params.clear();
    m_curves.clear();
    m_surfaces.clear();
    m_strings.clear();
    m_counts.clear();
}

void CKeptValues::Index()
{
    const CSkinStateDocument::StatePtr& state = m_document->Get();
    // Compares which state object it is, not its content, so repeated requests on one state cost
    // no new maps.
    if (state == m_indexed)
        return;
    m_indexed = state;
    m_params = CSkinModelState::ByName(state->GetParams());
    m_curves = CSkinModelState::ByName(state->GetCurves());
    m_surfaces = CSkinModelState::ByName(state->GetSurfaces());
    m_strings = CSkinModelState::ByName(state->GetStrings());
    m_counts = CSkinModelState::ByName(state->GetCounts());
}

void CKeptValues::GiveTo(const char* id, Runtime::IDynamicObject& object)
{
    if (!m_document)
        return;
    Index();
    if (auto* param = ModelObjectAs<ParamObject>(object)) {
        if (const auto* entry = Entry(m_params, id))
            param->SetValue(entry->GetValue());
    } else if (auto* curve = ModelObjectAs<CurveObject>(object)) {
        const auto* entry = Entry(m_curves, id);
        // An entry may hold no curve object; the curve then stays as it is.
        if (entry && entry->GetObject())
            curve->SetValue(*entry->GetObject());
    } else if (auto* surface = ModelObjectAs<SurfaceObject>(object)) {
        const auto* entry = Entry(m_surfaces, id);
        if (entry && entry->GetObject())
            surface->SetValue(*entry->GetObject());
    } else if (auto* string = ModelObjectAs<StringObject>(object)) {
        if (const auto* entry = Entry(m_strings, id))
            string->SetValue(entry->GetValue());
    } else if (auto* collection = ModelObjectAs<DataModel::ICollection>(object)) {
        // A collection "items" looks up "items.count".
        if (const auto* entry = Entry(m_counts, (std::string(id) + ".count").c_str()))
            collection->SetCount(CSkinModelState::CountOf(*entry));
    }
}

} // namespace SkinEngine
} // namespace Morvik
