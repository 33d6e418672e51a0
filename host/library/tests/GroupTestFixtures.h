#pragma once
// A small group, type and instance built on the library classes, and the
// factory through which NewMachOPlugIn gets its group in the tests.
#include "host/library/CProcess.h"
#include "host/library/CCustomView.h"
#include "host/library/CProcessGroup.h"
#include "host/library/CProcessType.h"
#include "host/library/GroupCallDispatch.h"

#include <functional>
#include <vector>

// A group call that runs a function and answers 0: what the function throws is the dispatch's to turn into a code.
struct SGuardedCall : SGenFuncRetLong
{
    std::function<void()> call;
    int32_t operator()() override
    {
        call();
        return 0;
    }
};

// An instance with two inputs and two outputs.
class CTestProcess : public CProcess
{
public:
    // No dialog resources here: a plain custom view.
    CPlugInView* CreateView() override { return new CCustomView(); }
    int32_t GetInputPortCount(int16_t* count) override;
    int32_t GetOutputPortCount(int16_t* count) override;
};

// A type with an id, an enabled flag and channel counts; it creates CTestProcess instances.
class CTestType : public CProcessType
{
public:
    CTestType(uint32_t typeID, int16_t enabled, int16_t channels = 2);
    int32_t GetInputCount(int32_t index, int16_t* count) override;
    int32_t GetOutputCount(int32_t index, int16_t* count) override;
    int32_t PrepareType(int32_t* processIndex) override;

    int32_t failCreation = 0; // a code PrepareType answers instead of creating
    int16_t channels;
};

// A group whose types come from a list given before initialisation.
class CTestGroup : public CProcessGroup
{
public:
    explicit CTestGroup(std::vector<CTestType*> types = {});
    ~CTestGroup() override;
    int32_t GetTypeIDs(int32_t position, uint32_t* manufacturerID, uint32_t* productID, uint32_t* typeID) override;
    int32_t GetGroupName(char* name, int32_t length) override;
    void CreateProcessTypes() override;

    int32_t initializeCode = 0; // when not 0, Initialize throws CDAEError with it
    bool throwOther = false; // when set, Initialize throws a non-library exception
    int32_t Initialize() override;

private:
    std::vector<CTestType*> m_pending;
};

// What CProcessGroup::CreateProcessGroup() returns in the tests (a CTestGroup without types by default).
extern std::function<CProcessGroup*()> gTestGroupFactory;
// Number of CTestGroup objects alive.
extern int gLiveTestGroups;
