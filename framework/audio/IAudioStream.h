#pragma once

namespace Morvik {
namespace Audio {
namespace DSP {

// A run of float samples read or written at a fixed stride (floats between
// two samples; 0 repeats one float for every sample).
class IAudioStream
{
public:
    // The first sample for reading, or null.
    virtual const float* GetConstData() const = 0;
    // The first sample for writing, or null when the stream cannot be written.
    virtual float* GetData() = 0;
    // Number of samples.
    virtual int GetSampleCount() const = 0;
    // Floats between two samples.
    virtual int GetStride() const = 0;
    // Destroys the stream.
    virtual ~IAudioStream() { }
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
