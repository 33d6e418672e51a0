#pragma once

#include "framework/datamodel/IConstParamInfo.h"
#include "framework/datamodel/TCaptureObjectTimeLink.h"
#include "framework/datamodel/TICaptureObject.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// Glides a parameter to its source's value (clamped to its range) over the
// link's duration.
class CCaptureParamTimeLink : public TCaptureObjectTimeLink<TIConstCaptureObject<float, IConstParamInfo>,
                                  TICaptureObject<float, IConstParamInfo>>
{
public:
    typedef TIConstCaptureObject<float, IConstParamInfo> Source;
    typedef TICaptureObject<float, IConstParamInfo> Target;

    // Inactive; ticks on timer.
    CCaptureParamTimeLink(System::ITimerProvider& timer, Source* source = nullptr, Target* target = nullptr);
    // Stops the ticks and detaches.
    ~CCaptureParamTimeLink() override;

protected:
    // Start = the target's value, destination = the source's value within
    // the target's range; false when they are equal.
    bool PrepareTransition() override;
    // Whether the destination recorded is the source's value within the target's range.
    bool HeadsForTheSource() const override;
    // Sets the target on the line from start to destination.
    bool ApplyProgress(double progress) override;

private:
    // The source's value within the target's range.
    static float Destination(const Source& source, const Target& target);

    float m_start;
    float m_destination;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
