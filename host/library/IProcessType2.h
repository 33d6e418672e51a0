#pragma once
// The DSP type's component face as the host's DSP manager sees it.
#include <cstdint>

#include "host/library/IProcessType.h"
#include "platform/hostsdk/FicFrameworks.h"

class CDSP;
class IProcessGroup;

class IProcessType2 : public IProcessType
{
public:
    // Releases a DSP object that no process uses.
    virtual int16_t ReleaseDSPObject(CDSP* object) = 0;
    // A DSP object with room for one more process.
    virtual int16_t ObtainDSPObject(CDSP** object) = 0;
    // The type's name.
    virtual int32_t GetTypeName(int32_t length, char* name) = 0;
    // Gives a DSP back when no process runs on it.
    virtual int16_t ReleaseDSPIfUnused(uintptr_t dsp) = 0;
    // A DSP with room and cycles, acquired when none is held.
    virtual int16_t FindDSP(uintptr_t* dsp) = 0;
    // The owning group's face, or null.
    virtual IProcessGroup* GetProcessGroup() = 0;
    // The four-character name of the type's table resources.
    virtual int32_t GetTableResourceID(uint32_t* id) = 0;
    // The group's answers.
    virtual int32_t GetGroupValueA(int32_t* value, char** text) = 0;
    virtual int32_t QueryGroupFeature(int16_t key, int32_t* out, int32_t count, uint32_t* secondOut) = 0;

protected:
    ~IProcessType2() = default;
};
