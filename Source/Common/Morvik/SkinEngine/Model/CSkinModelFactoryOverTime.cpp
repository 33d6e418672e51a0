// Parameter animators and the curves and surfaces recorded over time.
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelFactory.h"

#include "Source/Common/Morvik/SkinEngine/Model/ModelFactorySupport.h"
#include "framework/datamodel/CCaptureParamAnimation.h"
#include "framework/datamodel/CCaptureSurfaceFromCurveOverTime.h"
#include "framework/datamodel/CCurveFromParamOverTime.h"

namespace Morvik {
namespace SkinEngine {

using Containers::CNamedAttributes;
using namespace ModelFactoryAttributes;
namespace V = ModelVocabulary;

// ---- animators and objects over time

bool CSkinModelFactory::OnParamAnimator(const Attributes& attributes)
{
    const char* id = Text(attributes, V::kId);
    const char* param = Text(attributes, V::kParamId);
    // An animator needs its target as well as its own id, so either one missing ends the element
    // before anything is created.
    if (IsEmpty(id) || IsEmpty(param)) {
        Log(Core::IMessageLog::kError, "Cannot create parameter animator, id field is empty.");
        return false;
    }
    const int flags = m_exposure->GetParamExposureFlags(id);
    // Two outcomes share this return: an animator that is not exposed is skipped with true, while
    // an exposed one in a model without a timer provider fails with false. The check also guards
    // the dereference below.
    if (flags == 0 || !m_model->GetTimerProvider())
        return flags == 0;
    typedef DataModel::Objects::CCaptureParamAnimation Animation;
    auto* animation = new Animation(*m_model->GetTimerProvider());
    if (!m_model->RegisterConnectedParam(id, animation, flags, true))
        return false;
    NotePersistentAndExposed(id, attributes);
    m_model->AddLink(animation, 0);
    // The target is a ParamObject, not the const kind the recorders read from. There is no
    // placeholder here: the release connects the animation to null.
    Queue(new TConnectByRefCommand<Animation, ParamObject>(*m_dictionary, animation, &Animation::Connect, param),
        Rebind<Animation, ParamObject>(&Animation::Connect, nullptr));
    bool ok = CreateRefreshTimeParam(*animation, attributes, nullptr);
    // The call comes before && so that the enabled parameter is created even when the refresh time
    // one failed.
    ok = CreateEnabledParam(*animation, attributes, nullptr) && ok;
    // The fallback of -1 marks a missing duration. Any negative value leaves the animation's own
    // duration alone, while 0 is passed on.
    const int duration = CNamedAttributes::GetIntAttribute(attributes, V::kDurationMs, -1);
    if (duration >= 0)
        animation->SetDuration(duration);
    return ok;
}

// The shared second half of both recorder elements. The caller supplies the new recorder, its info
// and a callable that registers it; settings are applied before registration, and the source
// connection is queued after it.
template <class Recorder, class Source, class Info, class Register>
bool CSkinModelFactory::FinishRecorder(Recorder* recorder, Info& info, const Attributes& attributes, const char* id,
    const char* sourceAttribute, Register registerRecorder)
{
    recorder->SetBudget(m_recorderBudget);
    const int duration = CNamedAttributes::GetIntAttribute(attributes, V::kDurationMs, 5000);
    // A recording of no time has nothing to show: the element's default instead.
    recorder->SetDuration(duration >= 1 ? duration : 5000);
    // Kept until after the source is queued, so a failure here still leaves a registered recorder
    // with its connection.
    const bool ok = CreateRefreshTimeParam(*recorder, attributes, nullptr);
    info.SetDescription(Text(attributes, V::kComment));
    info.SetName(Text(attributes, V::kName));
    recorder->SetPaused(Equals(attributes, V::kPaused, V::kTrue));
    // A refused recorder must not go further: the command and the paused parameter below would
    // both refer to it.
    if (!registerRecorder(recorder))
        return false;
    NotePersistentAndExposed(id, attributes);
    // Without a source id the recorder keeps its placeholder source.
    if (const char* source = Text(attributes, sourceAttribute)) {
        auto* command
            = new TConnectByRefCommand<Recorder, Source>(*m_dictionary, recorder, &Recorder::SetSource, source);
        // Built before the branch because both queues take the same release, which puts the
        // placeholder source back.
        auto release = Rebind<Recorder>(&Recorder::SetSource, PlaceholderOf<Source>(*m_model));
        // A recorder copies its source's axes when it connects: a recorded curve
        // declared after it must have taken its parameter's axis by then.
        if (std::is_same<Source, ConstCurveObject>::value)
            QueueAfterLinks(command, std::move(release));
        else
            Queue(command, std::move(release));
    }
    if (!ok)
        return false;
    // V::kPaused serves both as the attribute read above and as the name's ending: a recorder
    // "trace" publishes "trace." followed by it.
    const std::string name = Join(id, ".") + V::kPaused;
    // The published parameter works on the recorder's own state through IsPaused and SetPaused,
    // which the attribute has already set.
    return PublishBoolParam<Recorder>(
        *recorder, name.c_str(), "running;paused", &Recorder::IsPaused, &Recorder::SetPaused, nullptr);
}

bool CSkinModelFactory::OnCurveFromParamOverTime(const Attributes& attributes)
{
    const char* id = RequiredId(attributes, "Cannot create curve, id field is empty.");
    if (!id)
        return false;
    const int flags = m_exposure->GetCurveExposureFlags(id);
    // As for the animator: not exposed is success, exposed without a timer provider is failure.
    if (flags == 0 || !m_model->GetTimerProvider())
        return flags == 0;
    typedef DataModel::Objects::CCurveFromParamOverTime Recorder;
    auto* curve = new Recorder(&m_model->GetNotFoundParam(), *m_model->GetTimerProvider());
    // The lambda captures id and flags by reference, which holds because FinishRecorder calls it
    // before returning. A ConstParamObject source takes the plain Queue branch there.
    return FinishRecorder<Recorder, ConstParamObject>(curve, curve->GetCurveInfo(), attributes, id, V::kParamId,
        [&](Recorder* object) { return m_model->RegisterConnectedConstCurve(id, object, flags, true); });
}

bool CSkinModelFactory::OnSurfaceFromCurveOverTime(const Attributes& attributes)
{
    const char* id = Text(attributes, V::kId);
    if (IsEmpty(id))
        return false;
    const int flags = m_exposure->GetSurfaceExposureFlags(id);
    if (flags == 0 || !m_model->GetTimerProvider())
        return flags == 0;
    typedef DataModel::Objects::CCaptureSurfaceFromCurveOverTime Recorder;
    auto* surface = new Recorder(&m_model->GetNotFoundCurve(), *m_model->GetTimerProvider());
    // With ConstCurveObject as source, FinishRecorder uses QueueAfterLinks, so a recorded curve
    // used as source has its axis before the surface copies it.
    return FinishRecorder<Recorder, ConstCurveObject>(surface, surface->GetSurfaceInfo(), attributes, id, V::kCurveId,
        [&](Recorder* object) { return m_model->RegisterConnectedConstSurface(id, object, flags, true); });
}

} // namespace SkinEngine
} // namespace Morvik
