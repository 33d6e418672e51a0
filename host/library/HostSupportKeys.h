#pragma once
// Keys of the host's type-support query (selector 93) that the plug-in
// answers with more than "supported": the others only say yes or no.
#include <cstdint>

namespace HostSupport {
constexpr int32_t kSideChainPort = 5; // the side-chain input port number (input count + 1), 0 without one
constexpr int32_t kDefaultKey = 7; // declared by every effect type
constexpr int32_t kKey21 = 21; // the type's own key-21 answer
constexpr int32_t kMIDI = 28; // 2 when the host asks with 'midi' in the answer, else 0
constexpr int32_t kStemFormats = 29; // declared once the type has its stem formats
constexpr int32_t kKey32 = 32; // the type's own key-32 answer
} // namespace HostSupport
