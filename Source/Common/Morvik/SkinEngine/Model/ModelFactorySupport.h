/*
 * Reads element attributes, builds the callbacks that undo a connection, and queues connect
 * commands together with them. A command first gets its release, tied to the factory's connection
 * releases, and then joins either the ordinary queue or the one kept for after the links. Rebind
 * makes such a release from a setter and a replacement source, which PlaceholderOf can take from
 * the model. A bool property is built only when the exposure wants its name.
 */
#pragma once

// What the model factory's source files share: attribute reading, the
// releases of connections by identifier, and the factory's own templates.

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelFactory.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelVocabulary.h"
#include "Source/Common/Morvik/SkinEngine/Model/PropertyParams.h"
#include "Source/Common/Morvik/SkinEngine/Model/TConnectCommand.h"
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/foundation/core/CCharStringTokenizer.h"

namespace Morvik {
namespace SkinEngine {
namespace ModelFactoryAttributes {

inline const char* Text(const CSkinModelFactory::Attributes& attributes, const char* name)
{
    return attributes.GetAttribute(name);
}

inline bool IsEmpty(const char* text)
{
    return !text || !*text;
}

inline bool Equals(const CSkinModelFactory::Attributes& attributes, const char* name, const char* text)
{
    return Containers::CNamedAttributes::AttributeEquals(attributes, name, text);
}

// Calls visit(piece) for every ";"-separated piece of list (nothing trimmed).
template <class F>
void ForEachListItem(const char* list, F visit)
{
    if (IsEmpty(list))
        return;
    // The pieces come from this local copy, so visit must copy a piece it wants to keep.
    Core::CCharString text(list);
    Core::CCharStringTokenizer tokenizer(text, ';');
    for (tokenizer.First(); !tokenizer.IsAtEnd(); tokenizer.Next())
        visit(tokenizer.GetToken().GetString());
}

// A null id counts as empty, so Join(null, ".min") gives ".min"; suffix must not be null.
inline std::string Join(const char* id, const char* suffix)
{
    std::string name = id ? id : "";
    name += suffix;
    return name;
}

// The variable a formula element declares, "x" by default.
inline const char* VariableOf(const CSkinModelFactory::Attributes& attributes)
{
    const char* variable = Text(attributes, ModelVocabulary::kVariable);
    // Only null falls back to "x"; an empty text is returned as it is.
    return variable ? variable : "x";
}

// A release that hands target replacement (a placeholder, or null) through member.
template <class Target, class Source, class M, class P>
std::function<void(Target&, const char*, Source*)> Rebind(void (M::*member)(P), Source* replacement)
{
    // The lambda keeps the bare replacement pointer, so the replacement must live until the
    // release has run. The identifier and the old source are not needed and stay unnamed.
    return [member, replacement](Target& target, const char*, Source*) {
        // The setter's parameter type decides: one that takes a pointer gets replacement as it is,
        // null included, while one that takes a reference gets it dereferenced and so needs a real
        // object.
        if constexpr (std::is_pointer<P>::value)
            (target.*member)(replacement);
        else
            (target.*member)(*replacement);
    };
}

// The model's placeholder of a read-only kind.
inline ConstParamObject* Placeholder(ISkinModel& model, ConstParamObject*)
{
    return &model.GetNotFoundParam();
}
inline ConstCurveObject* Placeholder(ISkinModel& model, ConstCurveObject*)
{
    return &model.GetNotFoundCurve();
}
inline ConstSurfaceObject* Placeholder(ISkinModel& model, ConstSurfaceObject*)
{
    return &model.GetNotFoundSurface();
}

template <class Source>
Source* PlaceholderOf(ISkinModel& model)
{
    // The null pointer is never read; its type alone selects the Placeholder overload.
    return Placeholder(model, static_cast<Source*>(nullptr));
}

} // namespace ModelFactoryAttributes

template <class Target, class Source, class Release>
void CSkinModelFactory::Queue(TConnectCommand<Target, Source>* command, Release release)
{
    // The release goes in first, so the command is complete when it joins the queue. The call
    // below has one argument and picks the other overload, not this one again.
    command->SetRelease(GetConnectionReleases(), std::move(release));
    Queue(command);
}

template <class Target, class Source, class Release>
void CSkinModelFactory::QueueAfterLinks(TConnectCommand<Target, Source>* command, Release release)
{
    command->SetRelease(GetConnectionReleases(), std::move(release));
    m_afterLinkQueue.emplace_back(command);
}

template <class T>
bool CSkinModelFactory::PublishBoolParam(T& object, const char* name, const char* texts, bool (T::*getter)() const,
    void (T::*setter)(bool), Core::IEventProvider* changed)
{
    const int flags = m_exposure->GetParamExposureFlags(name);
    // A name nobody asked for counts as success, and no wrapper is made for it.
    if (flags == 0)
        return true;
    auto* wrapper = CreateBoolProperty(&object, getter, setter, changed, name, texts);
    return m_model->RegisterConnectedParam(name, wrapper, flags, true);
}

} // namespace SkinEngine
} // namespace Morvik
