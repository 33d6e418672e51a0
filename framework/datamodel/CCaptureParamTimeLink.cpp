/*
 * Supplies the float arithmetic of a timed glide. PrepareTransition fixes start and destination,
 * ApplyProgress places the target on the line between them, and HeadsForTheSource compares the
 * recorded destination with what the source asks for now. All three measure against a destination
 * clamped to the target's range, so the glide does not aim at a value the target cannot hold.
 */
#include "framework/datamodel/CCaptureParamTimeLink.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CCaptureParamTimeLink::CCaptureParamTimeLink(System::ITimerProvider& timer, Source* source, Target* target)
    : TCaptureObjectTimeLink<Source, Target>(timer, source, target), m_start(0.0f), m_destination(0.0f)
{
}

CCaptureParamTimeLink::~CCaptureParamTimeLink() = default;

bool CCaptureParamTimeLink::PrepareTransition()
{
    Source* source = GetSource();
    Target* target = GetTarget();
    if (!source || !target)
        return false;
    m_start = target->GetValue();
    m_destination = Destination(*source, *target);
    return m_destination < m_start || m_destination > m_start;
}

bool CCaptureParamTimeLink::HeadsForTheSource() const
{
    const Source* source = GetSource();
    const Target* target = GetTarget();
    if (!source || !target)
        return false;
    const float destination = Destination(*source, *target);
    // The comparison uses the clamped value: with a maximum of 10, a source moving from 12 to 15
    // still has the destination 10.
    return !(destination < m_destination || destination > m_destination);
}

float CCaptureParamTimeLink::Destination(const Source& source, const Target& target)
{
    float destination = source.GetValue();
    const IConstParamInfo& info = target.GetInfo();
    if (destination > info.GetMax())
        destination = info.GetMax();
    if (destination < info.GetMin())
        destination = info.GetMin();
    return destination;
}

bool CCaptureParamTimeLink::ApplyProgress(double progress)
{
    Target* target = GetTarget();
    if (!target)
        return true;
    const float current = target->GetValue();
    if (!(current < m_destination || current > m_destination))
        return false;
    // From start 2 to destination 10, a progress of 0.25 gives 0.25 * 8 + 2 = 4.
    target->SetValue(float(progress) * (m_destination - m_start) + m_start);
    return true;
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
