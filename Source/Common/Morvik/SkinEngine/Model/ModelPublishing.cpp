/*
 * Loads model files into a skin model and carries objects from one model into another. Both
 * loaders build the same chain of parser, load budget, factory and stop guard, but the plug-in
 * loader splits the parse so that it can publish plug-in objects between the passes. Objects cross
 * between models either as the same pointer or behind a newly made thread proxy, and both ways
 * build the target name with PublishedName. PublishPluginModels relies on that shared naming when
 * it afterwards asks the target to follow edits by name.
 */
#include "Source/Common/Morvik/SkinEngine/Model/ModelPublishing.h"

#include <string>
#include <vector>

#include "Source/Common/Morvik/SkinEngine/Core/CLoadBudget.h"
#include "Source/Common/Morvik/SkinEngine/Core/CSkinParser.h"
#include "Source/Common/Morvik/SkinEngine/Model/CLoadStop.h"
#include "framework/foundation/core/CStopPhase.h"
#include "Source/Common/Morvik/SkinEngine/Model/CParamFloatValueHolder.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelFactory.h"
#include "Source/Common/Morvik/SkinEngine/Model/CStringValueHolder.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelDynamicObjects.h"
#include "Source/Common/Morvik/SkinEngine/Model/PluginObjects.h"
#include "Source/Common/Morvik/SkinEngine/Model/TCaptureValueMTProxy.h"
#include "Source/Common/Morvik/SkinEngine/Model/TObjectMTProxy.h"
#include "framework/foundation/runtime/Identifiers.h"

namespace Morvik {
namespace SkinEngine {

using DataModel::Objects::CParamFloatValueHolder;
using DataModel::Objects::CStringValueHolder;
using DataModel::Objects::IConstCurveInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IConstStringInfo;
using DataModel::Objects::IConstSurfaceInfo;
namespace Ids = Runtime::MemberIds;

namespace {
// Joins the model's name and the id with a dot: a model named "Main" with the id "gain" gives
// "Main.gain". A model with an empty name gives plain "gain", without a leading dot.
std::string PublishedName(ISkinModel& source, const char* id)
{
    std::string name = source.GetName();
    if (!name.empty())
        name += '.';
    name += id;
    return name;
}

// The cast is unchecked, so T has to be the type stored under id. A null member stays null, which
// lets ProxyExposedObjects use the result as its test for the kind of object.
template <class T>
T* MemberOf(Runtime::IDynamicObject& object, const char* id)
{
    return static_cast<T*>(object.GetMember(id));
}

// An edit in target of a persistent value of source that source exposes is an edit of the state source's
// owner keeps: target tells its end as its own persistent values'.
void FollowPersistentEdits(ISkinModel& target, ISkinModel& source)
{
    // Persistent objects are walked, but just those exposed under the same id as the very same
    // object are followed. Building the name with PublishedName makes it equal to the one the
    // proxy was registered under.
    ForEachModelEntry(source.GetPersistentObjects(), [&](const char* id, Runtime::IDynamicObject& object) {
        if (source.GetExposedObjects().Find(id) == &object)
            target.FollowEdits(PublishedName(source, id).c_str());
    });
}
} // namespace

bool LoadModelFile(
    const char* path, ISkinModel* model, CoreUtilities::CMemMessageLog* log, const Core::CStopCheck& stop)
{
    // A named local, so that the phase lasts until the function returns; an unnamed temporary
    // would end on this line.
    const Core::CStopPhase phase(stop, Core::EStopPhase::kModelFile);
    CSkinParser parser(log);
    CLoadBudget load(log, CLoadBudget::EKind::kModelFile);
    // The parser's budget is handed the address of a local, so load has to stay alive for as long
    // as parsing goes on.
    parser.GetBudget().SetLoadBudget(&load);
    CSkinModelFactory factory(log, &parser, model, nullptr);
    // Declared last because it refers to budgets held by the parser and the factory. Locals are
    // destroyed in reverse order, so the guard goes before either of them.
    const CLoadStop loadStop(parser.GetBudget(), *factory.GetCollectionBudget(), stop);
    return factory.Parse(path, true);
}

void RemoveModelObjects(ISkinModel* model, ISkinModel* other)
{
    if (!model || !other)
        return;
    // Only names other holds itself; a name other shares with model through
    // the model's own registration never goes (both refer to one object
    // only when other merged it into model).
    std::vector<std::string> ids;
    // Ids are gathered first and removed afterwards, so that model does not change while entries
    // are being walked. That matters most if both arguments are the same model. Comparing
    // addresses keeps an entry of model that merely has the same id but is a different object.
    ForEachModelEntry(other->GetObjects(), [&](const char* id, Runtime::IDynamicObject& object) {
        if (model->GetObjects().Find(id) == &object)
            ids.push_back(id);
    });
    for (const std::string& id : ids)
        model->Remove(id.c_str());
}

bool CopyExposedObjects(ISkinModel* target, ISkinModel* source, ISkinModelExposure* exposure)
{
    if (!target || !source)
        return false;
    // Starts true, so a source that exposes nothing counts as success; a null model on either side
    // counts as failure.
    bool result = true;
    ForEachModelEntry(source->GetExposedObjects(), [&](const char* id, Runtime::IDynamicObject& object) {
        const std::string name = PublishedName(*source, id);
        if (exposure && exposure->GetCurveExposureFlags(name.c_str()) == 0)
            return;
        // Add stands to the left of && so that it still runs after an earlier failure. One refused
        // name makes the result false without keeping later objects out. The pointer itself is
        // added, so both models refer to one object.
        result = target->GetObjects().Add(name.c_str(), &object, false) && result;
    });
    return result;
}

bool ProxyExposedObjects(ISkinModel* target, ISkinModel* source, ISkinModelExposure* exposure)
{
    if (!target || !source)
        return false;
    // Each proxy made below is given both invokers, target first and source second; swapping them
    // would reverse the roles of the threads.
    System::IThreadInvoker* targetThread = target->GetThreadInvoker();
    System::IThreadInvoker* sourceThread = source->GetThreadInvoker();
    bool result = true;
    // Takes the query as a member pointer so that each kind can ask its own question of the
    // exposure. Without an exposure the answer is kUnrestricted, whatever the name.
    auto flagsOf = [exposure](int (ISkinModelExposure::*query)(const char*), const std::string& name) {
        return exposure ? (exposure->*query)(name.c_str()) : ExposureFlags::kUnrestricted;
    };
    ForEachModelEntry(source->GetExposedObjects(), [&](const char* id, Runtime::IDynamicObject& object) {
        const std::string name = PublishedName(*source, id);
        const char* n = name.c_str();
        // For each kind the writable member is tried before the read-only one, so an object that
        // offers both gets the writable proxy. The else-if chain gives an object at most one
        // proxy. An object with none of the eight members is passed over and leaves the result as
        // it was.
        if (auto* surface = MemberOf<SurfaceObject>(object, Ids::Surface)) {
            // Zero flags mean that nobody asked for the name: no proxy is allocated, and this does
            // not count as a failure.
            if (int flags = flagsOf(&ISkinModelExposure::GetSurfaceExposureFlags, name))
                result = target->RegisterSurfaceProxy(n,
                             new DataModel::TObjectMTProxy<SurfaceObject, ConstSurfaceObject, IConstSurfaceInfo,
                                 Math::IBinaryFunction>(*surface, targetThread, sourceThread),
                             flags, true)
                    && result;
        } else if (auto* constSurface = MemberOf<ConstSurfaceObject>(object, Ids::ConstSurface)) {
            if (int flags = flagsOf(&ISkinModelExposure::GetSurfaceExposureFlags, name))
                result = target->RegisterConstSurfaceProxy(n,
                             new DataModel::TConstObjectMTProxy<ConstSurfaceObject, IConstSurfaceInfo,
                                 Math::IBinaryFunction>(*constSurface, targetThread, sourceThread),
                             flags, true)
                    && result;
        } else if (auto* curve = MemberOf<CurveObject>(object, Ids::Curve)) {
            if (int flags = flagsOf(&ISkinModelExposure::GetCurveExposureFlags, name))
                result = target->RegisterCurveProxy(n,
                             new DataModel::TObjectMTProxy<CurveObject, ConstCurveObject, IConstCurveInfo,
                                 Math::IFunction>(*curve, targetThread, sourceThread),
                             flags, true)
                    && result;
        } else if (auto* constCurve = MemberOf<ConstCurveObject>(object, Ids::ConstCurve)) {
            if (int flags = flagsOf(&ISkinModelExposure::GetCurveExposureFlags, name))
                result = target->RegisterConstCurveProxy(n,
                             new DataModel::TConstObjectMTProxy<ConstCurveObject, IConstCurveInfo, Math::IFunction>(
                                 *constCurve, targetThread, sourceThread),
                             flags, true)
                    && result;
        } else if (auto* param = MemberOf<ParamObject>(object, Ids::Param)) {
            if (int flags = flagsOf(&ISkinModelExposure::GetParamExposureFlags, name))
                result = target->RegisterParamProxy(n,
                             new DataModel::TCaptureValueMTProxy<ParamObject, ConstParamObject, IConstParamInfo, float,
                                 CParamFloatValueHolder>(*param, targetThread, sourceThread),
                             flags, true)
                    && result;
        } else if (auto* constParam = MemberOf<ConstParamObject>(object, Ids::ConstParam)) {
            if (int flags = flagsOf(&ISkinModelExposure::GetParamExposureFlags, name))
                result = target->RegisterConstParamProxy(n,
                             new DataModel::TConstCaptureValueMTProxy<ConstParamObject, IConstParamInfo, float,
                                 CParamFloatValueHolder>(*constParam, targetThread, sourceThread),
                             flags, true)
                    && result;
        } else if (auto* string = MemberOf<StringObject>(object, Ids::String)) {
            // For strings the flags merely decide whether there is a proxy at all. Registration is
            // then given kUnrestricted in place of the flags that were returned.
            if (flagsOf(&ISkinModelExposure::GetStringExposureFlags, name))
                result = target->RegisterStringProxy(n,
                             new DataModel::TCaptureValueMTProxy<StringObject, ConstStringObject, IConstStringInfo,
                                 const char*, CStringValueHolder>(*string, targetThread, sourceThread),
                             ExposureFlags::kUnrestricted, true)
                    && result;
        } else if (auto* constString = MemberOf<ConstStringObject>(object, Ids::ConstString)) {
            if (flagsOf(&ISkinModelExposure::GetStringExposureFlags, name))
                result = target->RegisterConstStringProxy(n,
                             new DataModel::TConstCaptureValueMTProxy<ConstStringObject, IConstStringInfo, const char*,
                                 CStringValueHolder>(*constString, targetThread, sourceThread),
                             ExposureFlags::kUnrestricted, true)
                    && result;
        }
    });
    return result;
}

bool PublishPluginModels(Audio::Plugin::IAudioPluginModel* plugin, ISkinModel* target, ISkinModelExposure* exposure)
{
    // Having no plug-in is a success with nothing to do.
    if (!plugin)
        return true;
    bool result = true;
    for (Audio::Plugin::IPluginSkinModel* held : {plugin->GetPluginSkinModel(), plugin->GetSharedSkinModel()}) {
        // The cast gives null for a model that is absent or is not an ISkinModel, and such a model
        // is skipped without affecting the result. With a null target, each model that is found
        // turns the result false through ProxyExposedObjects.
        if (auto* source = dynamic_cast<ISkinModel*>(held))
            result = ProxyExposedObjects(target, source, exposure) && result;
    }
    // The plug-in's state holds its own model's values; the shared model's are in no state.
    if (auto* own = dynamic_cast<ISkinModel*>(plugin->GetPluginSkinModel()); own && target)
        FollowPersistentEdits(*target, *own);
    return result;
}

// Same set-up as LoadModelFile, but with the two passes called separately. Objects published
// between them are already in the model when the full parse runs, so the file's own objects can
// refer to them by name.
bool LoadPluginModelFile(const char* path, ISkinModel* model, Audio::Plugin::IPluginGUIConnections* connections,
    CoreUtilities::CMemMessageLog* log, Core::ICommand* first, Core::ICommand* second, ISkinModel* shared,
    const Core::CStopCheck& stop)
{
    const Core::CStopPhase phase(stop, Core::EStopPhase::kModelFile);
    CSkinParser parser(log);
    CLoadBudget load(log, CLoadBudget::EKind::kModelFile);
    parser.GetBudget().SetLoadBudget(&load);
    CSkinModelFactory factory(log, &parser, model, nullptr);
    const CLoadStop loadStop(parser.GetBudget(), *factory.GetCollectionBudget(), stop);
    // A failed first pass returns before anything has been published into model.
    if (!factory.PreParse(path))
        return false;
    // The model's own exposure is the filter here and for the shared model below. The two null
    // arguments are the third and fourth commands, so MIDI mappings loaded this way get first and
    // second alone.
    ExposePluginObjects(connections, model, &model->GetExposure(), first, second, nullptr, nullptr);
    if (shared)
        CopyExposedObjects(model, shared, &model->GetExposure());
    return factory.Parse(path, true);
}

} // namespace SkinEngine
} // namespace Morvik
