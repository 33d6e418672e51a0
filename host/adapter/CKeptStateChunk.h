#pragma once
// The data of a state chunk whose reading a stop cut: nothing of it was taken,
// and a host that saves its session on the way out must get back the session it
// handed over, not the defaults. It stands for the instance's state until that
// state changes.
#include <cstddef>
#include <string>

namespace MorvikExt {
namespace RTASPlugin {

class CKeptStateChunk
{
public:
    // Keeps the chunk's data while the instance's state text is heldState (the state the cut read left).
    void Keep(const char* data, size_t length, std::string heldState);
    // Lets the kept chunk go.
    void Forget();
    // The kept data while state (the instance's state text now) is still the held one; once it differs the chunk is
    // let go, and null.
    const std::string* Answer(const std::string& state);

private:
    std::string m_data;
    std::string m_heldState;
    bool m_kept = false;
};

} // namespace RTASPlugin
} // namespace MorvikExt
