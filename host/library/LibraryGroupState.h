#pragma once
// Library-wide state that the process group keeps and the instances read:
// the group singleton, the host token connection and the instance serial number.
#include "platform/hostsdk/FicFrameworks.h"

#include <cstdint>

class CProcessGroup;
class CProcessGroupInterface;

// The single process group between NewMachOPlugIn and CloseMachOPlugIn, else null.
CProcessGroup* GetProcessGroupSingleton();
// The same group as its host-facing interface, else null.
CProcessGroupInterface* GroupSingleton();
// Stores the singleton under both of its faces (the same object); nulls clear it.
void SetProcessGroupSingleton(CProcessGroup* group, CProcessGroupInterface* face);

// The host token server (0 when the host connection is not open).
FicObject HostTokenServer();
namespace LibraryGroupStateDetail {
extern FicObject gHostTokenObject;
} // namespace LibraryGroupStateDetail

// The host token object the instances use for automation (0 when there is none). Inline: every
// change of a control value asks it, twice on the way to the view.
inline FicObject HostTokenObject()
{
    return LibraryGroupStateDetail::gHostTokenObject;
}
// Stores the host token server and object (the group's connection).
void SetHostTokenConnection(FicObject server, FicObject object);

// Serial number of instance creations (incremented on each success, never decremented).
int16_t InstanceSerialNumber();
// Sets the serial number (the group counts it).
void SetInstanceSerialNumber(int16_t serial);
