#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "Source/Common/Morvik/SkinEngine/Model/CConnectionReleases.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "framework/foundation/core/TIReturnCommand.h"

namespace Morvik {
namespace SkinEngine {

// A connection by identifier made later: running it looks id up as Source
// in the dictionary (reporting an unknown id or wrong kind) and hands the
// object to the target. The target, dictionary and source are not owned.
template <class Target, class Source>
class TConnectCommand : public virtual Core::TIReturnCommand<bool>
{
public:
    // Hands the source over as a pointer.
    typedef std::function<void(Target&, const char*, Source*)> Connect;
    // Undoes a connection (target, id, source) before the source goes.
    typedef std::function<void(Target&, const char*, Source*)> Release;

    // Calls member(source) of target (a member of Target or of a base).
    template <class M>
    TConnectCommand(
        ISkinDynamicObjectsDictionary& dictionary, Target* target, void (M::*member)(Source*), const char* id)
        : TConnectCommand(
            dictionary, target, id, [member](Target& object, const char*, Source* source) { (object.*member)(source); })
    {
    }

    // Runs connect(target, id, source).
    TConnectCommand(ISkinDynamicObjectsDictionary& dictionary, Target* target, const char* id, Connect connect)
        : m_dictionary(dictionary), m_target(target), m_connect(std::move(connect)), m_id(id ? id : "")
    {
    }

    // False when the source is not found (already reported).
    bool Execute() override
    {
        Source* source = LookupModelObject<Source>(m_dictionary, m_id.c_str(), true);
        if (!source)
            return false;
        m_connect(*m_target, m_id.c_str(), source);
        if (m_releases && m_release) {
            Target* target = m_target;
            m_releases->Add(m_id.c_str(),
                [target, source, release = m_release, id = m_id] { release(*target, id.c_str(), source); });
        }
        return true;
    }

    // Once connected, release runs when the source leaves the dictionary of releases.
    void SetRelease(CConnectionReleases& releases, Release release)
    {
        m_releases = &releases;
        m_release = std::move(release);
    }

private:
    ISkinDynamicObjectsDictionary& m_dictionary;
    Target* m_target;
    Connect m_connect;
    std::string m_id;
    CConnectionReleases* m_releases = nullptr;
    Release m_release;
};

// The same handing the source over by reference.
template <class Target, class Source>
class TConnectByRefCommand : public TConnectCommand<Target, Source>
{
public:
    // Calls member(source) of target with the source by reference.
    template <class M, class A>
    TConnectByRefCommand(
        ISkinDynamicObjectsDictionary& dictionary, Target* target, void (M::*member)(A), const char* id)
        : TConnectCommand<Target, Source>(dictionary, target, id,
            [member](Target& object, const char*, Source* source) { (object.*member)(Pass<A>(source)); })
    {
    }

private:
    template <class A>
    static A Pass(Source* source)
    {
        if constexpr (std::is_pointer<A>::value)
            return source;
        else
            return *source;
    }
};

// The same telling the target under which identifier it got the source.
template <class Target, class Source>
class TConnectByRefWithIdCommand : public TConnectCommand<Target, Source>
{
public:
    // Calls member(id, source) of target.
    template <class M>
    TConnectByRefWithIdCommand(ISkinDynamicObjectsDictionary& dictionary, Target* target,
        void (M::*member)(const char*, Source&), const char* id)
        : TConnectCommand<Target, Source>(dictionary, target, id,
            [member](Target& object, const char* name, Source* source) { (object.*member)(name, *source); })
    {
    }
};

} // namespace SkinEngine
} // namespace Morvik
