#include "host/library/LibraryGroupState.h"

namespace {
CProcessGroup* gGroup = nullptr;
CProcessGroupInterface* gGroupFace = nullptr;
FicObject gTokenServer = 0;
FicObject gTokenObject = 0;
int16_t gInstanceSerial = 0;
} // namespace

CProcessGroup* GetProcessGroupSingleton()
{
    return gGroup;
}

CProcessGroupInterface* GroupSingleton()
{
    return gGroupFace;
}

void SetProcessGroupSingleton(CProcessGroup* group, CProcessGroupInterface* face)
{
    gGroup = group;
    gGroupFace = face;
}

FicObject HostTokenServer()
{
    return gTokenServer;
}

FicObject HostTokenObject()
{
    return gTokenObject;
}

void SetHostTokenConnection(FicObject server, FicObject object)
{
    gTokenServer = server;
    gTokenObject = object;
}

int16_t InstanceSerialNumber()
{
    return gInstanceSerial;
}

void SetInstanceSerialNumber(int16_t serial)
{
    gInstanceSerial = serial;
}
