#include "Source/Common/Morvik/SkinEngine/Model/CKeptValues.h"

#include "Source/Common/Morvik/SkinEngine/Model/CSkinStateDocument.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectTypes.h"
#include "framework/foundation/runtime/Identifiers.h"

namespace Morvik {
namespace SkinEngine {

namespace {

template <class T>
T* MemberOf(Runtime::IDynamicObject& dynamic, const char* id)
{
    return static_cast<T*>(dynamic.GetMember(id));
}

// The entries of a list by name, into byName.
template <class L, class M>
void IndexList(const L& list, M& byName)
{
    byName.clear();
    byName.reserve(list.size());
    for (const auto& entry : list)
        byName.emplace(entry.GetName(), &entry);
}

// The entry of byName named id, or null.
template <class M>
auto Entry(const M& byName, const char* id) -> typename M::mapped_type
{
    const auto found = byName.find(id);
    return found == byName.end() ? nullptr : found->second;
}

} // namespace

void CKeptValues::SetDocument(const CSkinStateDocument* document)
{
    m_document = document;
    m_indexed.reset();
    m_params.clear();
    m_curves.clear();
    m_surfaces.clear();
    m_strings.clear();
}

void CKeptValues::Index()
{
    const CSkinStateDocument::StatePtr& state = m_document->Get();
    if (state == m_indexed)
        return;
    m_indexed = state;
    IndexList(state->GetParams(), m_params);
    IndexList(state->GetCurves(), m_curves);
    IndexList(state->GetSurfaces(), m_surfaces);
    IndexList(state->GetStrings(), m_strings);
}

void CKeptValues::GiveTo(const char* id, Runtime::IDynamicObject& object)
{
    namespace Ids = Runtime::MemberIds;
    if (!m_document)
        return;
    Index();
    if (auto* param = MemberOf<ParamObject>(object, Ids::Param)) {
        if (const auto* entry = Entry(m_params, id))
            param->SetValue(entry->GetValue());
    } else if (auto* curve = MemberOf<CurveObject>(object, Ids::Curve)) {
        const auto* entry = Entry(m_curves, id);
        if (entry && entry->GetObject())
            curve->SetValue(*entry->GetObject());
    } else if (auto* surface = MemberOf<SurfaceObject>(object, Ids::Surface)) {
        const auto* entry = Entry(m_surfaces, id);
        if (entry && entry->GetObject())
            surface->SetValue(*entry->GetObject());
    } else if (auto* string = MemberOf<StringObject>(object, Ids::String)) {
        if (const auto* entry = Entry(m_strings, id))
            string->SetValue(entry->GetValue());
    }
}

} // namespace SkinEngine
} // namespace Morvik
