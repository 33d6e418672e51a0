/*
 * Stores the library-wide state behind plain getters and setters; the setters overwrite and
 * neither retain nor release anything.
 */
#include "host/library/LibraryGroupState.h"

namespace {
CProcessGroup* gGroup = nullptr;
CProcessGroupInterface* gGroupFace = nullptr;
FicObject gTokenServer = 0;
int16_t gInstanceSerial = 0;
} // namespace

// Outside the unnamed namespace because the header's inline HostTokenObject reads it directly.
FicObject LibraryGroupStateDetail::gHostTokenObject = 0;

CProcessGroup* GetProcessGroupSingleton()
{
    return gGroup;
}

CProcessGroupInterface* GroupSingleton()
{
    return gGroupFace;
}

// The previous group is not deleted here, so a caller that wants to delete it must fetch its
// pointer first.
void SetProcessGroupSingleton(CProcessGroup* group, CProcessGroupInterface* face)
{
    gGroup = group;
    gGroupFace = face;
}

FicObject HostTokenServer()
{
    return gTokenServer;
}

void SetHostTokenConnection(FicObject server, FicObject object)
{
    gTokenServer = server;
    LibraryGroupStateDetail::gHostTokenObject = object;
}

int16_t InstanceSerialNumber()
{
    return gInstanceSerial;
}

void SetInstanceSerialNumber(int16_t serial)
{
    gInstanceSerial = serial;
}
