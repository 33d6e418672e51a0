// Parameters, curves, strings and the value parameters of curves and surfaces.
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelFactory.h"

#include "Source/Common/Morvik/SkinEngine/Model/ModelFactorySupport.h"
#include "framework/datamodel/CCaptureCurve.h"
#include "framework/datamodel/CCaptureCurveValueParam.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/datamodel/CCaptureString.h"
#include "framework/datamodel/CCaptureSurfaceValueParam.h"
#include "framework/math/CConstantFunction.h"

namespace Morvik {
namespace SkinEngine {

using namespace ModelFactoryAttributes;
namespace V = ModelVocabulary;

// ---- parameters, curves and strings

bool CSkinModelFactory::OnParam(const Attributes& attributes)
{
    const char* id = RequiredId(attributes, "Cannot create parameter, id field is empty.");
    if (!id)
        return false;
    // The flags come from the same m_exposure that the pre-parse pass sent its requests to. Flags
    // of 0 leave the parameter out, which counts as success: no object is made and the parse goes
    // on.
    const int flags = m_exposure->GetParamExposureFlags(id);
    if (flags == 0)
        return true;
    auto* param = new DataModel::Objects::CCaptureParam();
    // A false here, from an enumeration's values string that could not be registered, is held
    // back: the parameter is still registered and the failure is returned at the end.
    const bool result = ReadParamInfo(param->GetParamInfo(), attributes, nullptr);
    // Set after ReadParamInfo, because the default may come from the attributes.
    param->SetValue(param->GetInfo().GetDefault());
    if (!m_model->RegisterParam(id, param, flags, true))
        return false;
    NotePersistentAndExposed(id, attributes);
    return result;
}

// Makes a curve whose two axes are both read by ReadParamInfo, told apart by the prefixes x_ and
// y_. A failed step does not stop the later ones; result carries it to the end.
bool CSkinModelFactory::OnCurve(const Attributes& attributes)
{
    const char* id = RequiredId(attributes, "Cannot create curve, id field is empty.");
    if (!id)
        return false;
    const int flags = m_exposure->GetCurveExposureFlags(id);
    if (flags == 0)
        return true;
    auto* curve = new DataModel::Objects::CCaptureCurve();
    DataModel::Objects::CCurveInfo& info = curve->GetCurveInfo();
    bool result = ReadParamInfo(info.GetXInfo(), attributes, "x_");
    // The call stands before && so that the y axis is read even when the x axis failed.
    result = ReadParamInfo(info.GetYInfo(), attributes, "y_") && result;
    // Needs the y axis read first: the curve starts flat at that axis's default, so a y default of
    // 0.5 gives 0.5 for every x.
    const Math::CConstantFunction flat(info.GetYInfo().GetDefault());
    curve->SetValue(flat);
    result = m_model->RegisterCurve(id, curve, flags, true) && result;
    NotePersistentAndExposed(id, attributes);
    return result;
}

bool CSkinModelFactory::OnString(const Attributes& attributes)
{
    const char* id = RequiredId(attributes, "Cannot create string, id field is empty.");
    if (!id)
        return false;
    const int flags = m_exposure->GetStringExposureFlags(id);
    if (flags == 0)
        return true;
    auto* string = new DataModel::Objects::CCaptureString();
    const char* text = Text(attributes, V::kDefault);
    // A string without a default attribute gets "" both as its default and as its value, so no
    // null pointer is passed on.
    string->GetStringInfo().SetDefault(text ? text : "");
    ReadObjectInfo(string->GetStringInfo(), attributes, nullptr);
    string->SetValue(text ? text : "");
    m_model->RegisterString(id, string, flags, true);
    NotePersistentAndExposed(id, attributes);
    return true;
}

bool CSkinModelFactory::OnCurveValueParam(const Attributes& attributes)
{
    const char* id = RequiredId(attributes, "Cannot create curve, id field is empty.");
    if (!id)
        return false;
    // Parameter flags, not curve flags: the element names a curve, but the object it makes is a
    // parameter.
    const int flags = m_exposure->GetParamExposureFlags(id);
    if (flags == 0)
        return true;
    typedef DataModel::Objects::CCaptureCurveValueParam Object;
    // The object starts on the model's not-found placeholders, so it has a curve and an x
    // parameter until the queued commands connect the real ones.
    auto* object = new Object(&m_model->GetNotFoundCurve(), &m_model->GetNotFoundParam());
    // Registered before anything is queued: the commands hold the bare object pointer, so a
    // refused object must not get any.
    if (!m_model->RegisterConnectedConstParam(id, object, flags, true))
        return false;
    const char* curve = Text(attributes, V::kCurveId);
    const char* x = Text(attributes, V::kXParamId);
    // The curve is given by id and connected later by the queued command. The second argument is
    // the way back: it sets the placeholder curve again.
    if (curve)
        Queue(new TConnectCommand<Object, ConstCurveObject>(*m_dictionary, object, &Object::SetCurve, curve),
            Rebind<Object>(&Object::SetCurve, PlaceholderOf<ConstCurveObject>(*m_model)));
    if (x)
        Queue(new TConnectCommand<Object, ConstParamObject>(*m_dictionary, object, &Object::SetXParam, x),
            Rebind<Object>(&Object::SetXParam, PlaceholderOf<ConstParamObject>(*m_model)));
    // Checked after queueing, so an element with a curve id but no x id still has its curve
    // connected, stays registered on the placeholder x, and reports failure.
    if (!curve || !x) {
        Log(Core::IMessageLog::kError, "Cannot create curve, an id field is missing.");
        return false;
    }
    return true;
}

bool CSkinModelFactory::OnSurfaceValueParam(const Attributes& attributes)
{
    const char* id = RequiredId(attributes, "Cannot create surface, id field is empty.");
    if (!id)
        return false;
    const int flags = m_exposure->GetParamExposureFlags(id);
    if (flags == 0)
        return true;
    typedef DataModel::Objects::CCaptureSurfaceValueParam Object;
    // One placeholder for the surface and one for each of its two axes, replaced when the queued
    // commands run.
    auto* object
        = new Object(&m_model->GetNotFoundSurface(), &m_model->GetNotFoundParam(), &m_model->GetNotFoundParam());
    if (!m_model->RegisterConnectedConstParam(id, object, flags, true))
        return false;
    const char* surface = Text(attributes, V::kSurfaceId);
    const char* x = Text(attributes, V::kXParamId);
    const char* y = Text(attributes, V::kYParamId);
    // From here complete turns false at the first missing id and stays so. With a surface and a y
    // id but no x id, the surface is queued and y is not, unlike the curve version, which tries
    // its ids independently.
    bool complete = surface != nullptr;
    if (complete)
        Queue(new TConnectCommand<Object, ConstSurfaceObject>(*m_dictionary, object, &Object::SetSurface, surface),
            Rebind<Object>(&Object::SetSurface, PlaceholderOf<ConstSurfaceObject>(*m_model)));
    complete = complete && x;
    if (complete)
        Queue(new TConnectCommand<Object, ConstParamObject>(*m_dictionary, object, &Object::SetXParam, x),
            Rebind<Object>(&Object::SetXParam, PlaceholderOf<ConstParamObject>(*m_model)));
    complete = complete && y;
    if (complete)
        Queue(new TConnectCommand<Object, ConstParamObject>(*m_dictionary, object, &Object::SetYParam, y),
            Rebind<Object>(&Object::SetYParam, PlaceholderOf<ConstParamObject>(*m_model)));
    // The object is already registered at this point; false reports the element as incomplete but
    // does not take the object back.
    if (!complete) {
        Log(Core::IMessageLog::kError, "Cannot create surface, an id field is missing.");
        return false;
    }
    return true;
}

} // namespace SkinEngine
} // namespace Morvik
