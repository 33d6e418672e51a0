#pragma once

namespace Morvik {
namespace Audio {
namespace DSP {

// Says when the output values and curves of a filter are due for publication.
class IOutputDataSync
{
public:
    // True when publication is due.
    virtual bool IsDue() const = 0;
    // Restarts the count after a publication.
    virtual void Reset() = 0;
    // Publications per second.
    virtual void SetRefreshRate(double rate) = 0;
    // Publications per second.
    virtual double GetRefreshRate() const = 0;
    // Destroys the object.
    virtual ~IOutputDataSync() { }
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
