/*
 * Publishes the descriptions of parameters, curves and surfaces, and a parameter's default,
 * minimum and maximum, as named entries of their own. A description is entered by address and not
 * owned, so the object it belongs to must outlive the entry. Each requested range part instead
 * gets a new wrapper around the description's accessors, is described by DescribePart, and passes
 * through Publish into the model, which then owns it.
 */
#include "Source/Common/Morvik/SkinEngine/Model/ModelInfoExposure.h"

#include <limits>
#include <string>
#include <type_traits>

#include "Source/Common/Morvik/SkinEngine/Model/ISkinModel.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelDynamicObjects.h"
#include "Source/Common/Morvik/SkinEngine/Model/TCaptureValueWrapper.h"
#include "framework/foundation/containers/TDestroyAdapter.h"
#include "framework/foundation/runtime/Identifiers.h"

namespace Morvik {
namespace SkinEngine {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

namespace {
typedef DataModel::TConstCaptureValueWrapper<IConstParamInfo, IConstParamInfo, CParamInfo, float, Core::CEventProvider>
    ConstRangeWrapper;
typedef DataModel::TCaptureValueWrapper<CParamInfo, IConstParamInfo, CParamInfo, float, float, Core::CEventProvider>
    RangeWrapper;

// One sub-object of a parameter's range: its suffix, name suffix and accessors.
struct SRangePart
{
    // One bit of ExposureFlags: selects the part in a registration's flags and tells DescribePart
    // the default from the two bounds.
    int flag;
    const char* suffix;
    const char* nameSuffix;
    float (IConstParamInfo::*getter)() const;
    void (CParamInfo::*setter)(float);
};

// Both range functions walk this table in order; the read-only one uses just the getters. With id
// "gain" and flags kDefault | kMax (4 + 16 = 20), the kMin row is skipped (20 & 8 is 0), which
// leaves "gain.default" and "gain.max".
const SRangePart kRangeParts[] = {
    {ExposureFlags::kDefault, ".default", " Default", &IConstParamInfo::GetDefault, &CParamInfo::SetDefault},
    {ExposureFlags::kMin, ".min", " Min", &IConstParamInfo::GetMin, &CParamInfo::SetMin},
    {ExposureFlags::kMax, ".max", " Max", &IConstParamInfo::GetMax, &CParamInfo::SetMax},
};

bool AddInfo(const IConstParamInfo& info, const std::string& name, Runtime::IDynamicObjectsDictionary& dictionary)
{
    Runtime::CDynamicObject* dynamic = new Runtime::CDynamicObject();
    // The const is cast away because lookups ask for a plain IConstParamInfo pointer.
    AddModelMember(*dynamic, const_cast<IConstParamInfo*>(&info), Runtime::MemberIds::IConstParamInfo);
    return dictionary.Add(name.c_str(), dynamic, true);
}

// The description of a range sub-object: a copy named after the part.
void DescribePart(CParamInfo& description, const IConstParamInfo& source, const SRangePart& part, bool widest)
{
    // The copy must come first, as the name and limits set below replace what it brought. A source
    // named "Gain" gives "Gain Min" for the minimum.
    description.CopyFrom(source);
    const char* name = source.GetName();
    description.SetName((std::string(name ? name : "") + part.nameSuffix).c_str());
    const float value = (source.*part.getter)();
    // A writable part is described with the whole finite float range, since a new bound may lie
    // outside the old ones: a maximum of 1 may be raised to 2. The lowest float is -max(); min()
    // is the smallest positive normal value.
    if (widest) {
        description.SetMin(-std::numeric_limits<float>::max());
        description.SetMax(std::numeric_limits<float>::max());
        description.SetDefault(value);
    } else if (part.flag != ExposureFlags::kDefault) {
        // A read-only bound has a single possible value: a maximum of 10 is described as 10 to 10
        // with default 10. The read-only default skips this and keeps the range it copied.
        description.SetMin(value);
        description.SetMax(value);
        description.SetDefault(value);
    }
}

// Enters wrapper under name and hands it to the model, or deletes it when refused.
template <class W>
bool Publish(ISkinModel& model, const std::string& name, W* wrapper)
{
    Runtime::CDynamicObject* dynamic = CreateParamObject(wrapper);
    // A wrapper that is also a writable parameter gets a second member, so that FindParam can
    // reach it; for other wrappers that lookup gives null.
    if constexpr (std::is_base_of<ParamObject, W>::value)
        AddModelMember<ParamObject>(*dynamic, wrapper, Runtime::MemberIds::Param);
    if (!model.GetObjects().Add(name.c_str(), dynamic, true)) {
        delete wrapper;
        return false;
    }
    // The model takes the wrapper only once its name is accepted; handed over earlier, a refused
    // one would be deleted above and again at Clear.
    model.AddOwnedObject(new CoreUtilities::TDestroyAdapter<W>(wrapper));
    return true;
}
} // namespace

bool ExposeParamInfo(ConstParamObject& param, const char* id, Runtime::IDynamicObjectsDictionary& dictionary)
{
    return AddInfo(param.GetInfo(), std::string(id ? id : "") + ".info", dictionary);
}

bool ExposeConstParamRange(ISkinModel& model, const char* id, ConstParamObject& param, int flags)
{
    // Stays true when flags holds no range bit, as nothing is published then.
    bool result = true;
    IConstParamInfo& info = param.GetInfo();
    for (const SRangePart& part : kRangeParts) {
        if (!(flags & part.flag))
            continue;
        ConstRangeWrapper* wrapper
            = new ConstRangeWrapper(&info, part.getter, &info.GetInfoChangedEvents(), nullptr, nullptr);
        DescribePart(wrapper->GetParamInfo(), info, part, false);
        // Publish stands left of &&, so a part is still published after an earlier one was
        // refused; the other way round, the first failure would skip the rest.
        result = Publish(model, std::string(id ? id : "") + part.suffix, wrapper) && result;
    }
    return result;
}

bool ExposeParamRange(ISkinModel& model, const char* id, DataModel::Objects::CCaptureParam& param, int flags)
{
    bool result = true;
    // The setters exist only on CParamInfo, which is why this function needs a CCaptureParam and
    // not just the read-only interface.
    CParamInfo& info = param.GetParamInfo();
    for (const SRangePart& part : kRangeParts) {
        if (!(flags & part.flag))
            continue;
        RangeWrapper* wrapper = new RangeWrapper(&info, part.getter, part.setter, &info.GetInfoChangedEvents());
        DescribePart(wrapper->GetParamInfo(), info, part, true);
        result = Publish(model, std::string(id ? id : "") + part.suffix, wrapper) && result;
    }
    return result;
}

bool ExposeCurveInfos(ConstCurveObject& curve, const char* id, Runtime::IDynamicObjectsDictionary& dictionary)
{
    const std::string base = id ? id : "";
    // Each result is stored before they are combined, so a refused ".x_info" does not keep
    // ".y_info" from being entered.
    const bool x = AddInfo(curve.GetInfo().GetXInfo(), base + ".x_info", dictionary);
    const bool y = AddInfo(curve.GetInfo().GetYInfo(), base + ".y_info", dictionary);
    return x && y;
}

bool ExposeSurfaceInfos(ConstSurfaceObject& surface, const char* id, Runtime::IDynamicObjectsDictionary& dictionary)
{
    const std::string base = id ? id : "";
    const bool x = AddInfo(surface.GetInfo().GetXInfo(), base + ".x_info", dictionary);
    const bool y = AddInfo(surface.GetInfo().GetYInfo(), base + ".y_info", dictionary);
    const bool z = AddInfo(surface.GetInfo().GetZInfo(), base + ".z_info", dictionary);
    // As with a curve, one refusal leaves the other axes entered and only turns the answer false.
    return x && y && z;
}

} // namespace SkinEngine
} // namespace Morvik
