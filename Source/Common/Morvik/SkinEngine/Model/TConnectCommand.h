#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "Source/Common/Morvik/SkinEngine/Model/CConnectionReleases.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "framework/foundation/core/TIReturnCommand.h"

namespace Morvik {
namespace SkinEngine {

// A connection by identifier made later: running it looks id up as Source
// in the dictionary (reporting an unknown id or wrong kind) and hands the
// object to the target. With a release, the connection is undone when its
// object leaves the dictionary and made again when an object of that id is
// added back. The target, dictionary and source are not owned.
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
        : m_binding(std::make_shared<SBinding>())
    {
        m_binding->dictionary = &dictionary;
        m_binding->target = target;
        m_binding->connect = std::move(connect);
        m_binding->id = id ? id : "";
    }

    // False when the source is not found (already reported).
    bool Execute() override
    {
        if (!Bind(*m_binding, true))
            return false;
        if (m_binding->releases && (m_binding->release || m_binding->replacement))
            m_binding->releases->Add(m_binding->id.c_str(), m_binding);
        return true;
    }

    // Once connected, release runs when the source leaves the dictionary of releases.
    void SetRelease(CConnectionReleases& releases, Release release)
    {
        m_binding->releases = &releases;
        m_binding->release = std::move(release);
    }

    // Once connected, the target is connected to replacement (which outlives
    // it) when the source leaves the dictionary of releases.
    void SetReleaseTo(CConnectionReleases& releases, Source* replacement)
    {
        m_binding->releases = &releases;
        m_binding->replacement = replacement;
    }

private:
    // What the connection needs, also after the command is gone.
    struct SBinding : CConnectionReleases::IBinding
    {
        ISkinDynamicObjectsDictionary* dictionary = nullptr;
        Target* target = nullptr;
        Connect connect;
        std::string id;
        CConnectionReleases* releases = nullptr;
        Release release;
        // Without a release, what the target is connected to instead.
        Source* replacement = nullptr;
        // What the target was connected to last.
        Source* source = nullptr;

        void Undo() override
        {
            if (release)
                release(*target, id.c_str(), source);
            else
                connect(*target, id.c_str(), replacement);
        }
        bool Redo() override { return Bind(*this, false); }
    };

    // Connects when the id names a Source (reporting what it finds otherwise).
    static bool Bind(SBinding& binding, bool report)
    {
        Source* source = LookupModelObject<Source>(*binding.dictionary, binding.id.c_str(), report);
        if (!source)
            return false;
        binding.connect(*binding.target, binding.id.c_str(), source);
        binding.source = source;
        return true;
    }

    std::shared_ptr<SBinding> m_binding;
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
