#pragma once
// Error codes of the host's plug-in interface: what the plug-in library raises or returns and the host checks.
#include <cstdint>

namespace HostError {
constexpr int32_t kNoErr = 0;
constexpr int32_t kParamError
    = -50; // a bad parameter: a null or unknown record, a DSP chip's host flag outside its bits
constexpr int32_t kNotSupported = -7000; // operation not supported
constexpr int32_t kNoGroup = -7003; // the bundle made no process group
constexpr int32_t kNoGroupSingleton = -7026; // DSP-process hook without a group
constexpr int32_t kNoDSPGroupOrList = -7027; // DSP operation without a group or list
constexpr int32_t kObjectMissing = -7053; // a required object was not created
constexpr int32_t kNoPlugInSpec = -7055; // the library has no plug-in spec to give
constexpr int32_t kLockServiceNotReady = -7060; // host lock service not ready
constexpr int32_t kNoDSPCode = -7061; // the DSP code resource is missing
constexpr int32_t kNoCriticalSection = -7075; // host returned no critical section
constexpr int32_t kNoDSPHandle = -7077; // no DSP handle obtained
constexpr int32_t kNoDSPManager = -7080; // no DSP-manager interface
constexpr int32_t kNoInstanceNumber = -7082; // a MIDI chunk without an instance number, or unconnected
constexpr int32_t kEmptyControlState = -7083; // a control-state chunk without controls
constexpr int32_t kInputPortInUse = -7100; // a buffer is already attached to that input port
constexpr int32_t kOutputPortInUse = -7101; // a buffer is already attached to that output port
constexpr int32_t kGroupNotSupported = -7102; // group default: not supported
constexpr int32_t kNodeIndex = -7103; // node-list index out of range
constexpr int32_t kBadPortFormat = -7104; // a port format other than the one supported
constexpr int32_t kPortOutOfRange = -7106; // port number out of range
constexpr int32_t kPortNotAttached = -7107; // no buffer attached to that port
constexpr int32_t kNoSpecRecord = -7110; // no plug-in spec record
constexpr int32_t kNoSuchType = -7125; // no type with that id or position
constexpr int32_t kNoSuchProcess = -7126; // no instance with that index
constexpr int32_t kDSPClientCount = -7150; // a DSP object's client count went negative
constexpr int32_t kInputCountRefused = -7152; // an input count (host flag A) the instance or adaptor does not accept
constexpr int32_t kOutputCountRefused = -7153; // an output count (host flag B) the instance or adaptor does not accept
constexpr int32_t kNoSuchChunk = -7157; // no such chunk, or a foreign one
constexpr int32_t kNoHostCallback = -7175; // no host callback stored
constexpr int32_t kCallbackRecord = -7176; // callback record could not be made
constexpr int32_t kNoDSPInstance = -7201; // a DSP chip without its instance
constexpr int32_t kDSPTimedOut = -7218; // a DSP chip's status wait timed out
constexpr int32_t kControlIndex = -7300; // control index out of range
constexpr int32_t kNotSupportedB = -7304; // not supported
constexpr int32_t kPrecondition = -7400; // a library precondition failed
constexpr int32_t kUnexpected = -7401; // any other exception; bad stem format
constexpr int32_t kTimeMessageRefused = -7433; // the DSP refused a time message
constexpr int32_t kOutOfMemory = -9006; // std::bad_alloc
constexpr int32_t kNoRoutine = -9007; // no routine or entry for that selector or name
constexpr int32_t kNullOut = -9013; // null out pointer, or an adaptor port that is missing or cannot be made
constexpr int32_t kNoOwner = -9060; // an adaptor part without its owner
constexpr int32_t kLibraryNotBound = -2812; // host framework not bound
constexpr int32_t kRoutineMissing = -2802; // host routine not resolved
constexpr int32_t kFrameworkFileMissing = -9064; // framework file not found
constexpr int32_t kFrameworkNotLoadable = -9065; // framework not found or not loadable
constexpr int32_t kMIDIRefused = -9145; // the host's MIDI interface refused the request
} // namespace HostError
