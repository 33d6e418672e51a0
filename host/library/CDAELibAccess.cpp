/*
 * Binds the engine framework's routines by number: the constructor gives the base class the slot
 * count and the framework identifier, and GetEntryName turns a slot index into an export name. The
 * names sit in a sparse table, so an index is a key to look for in the rows and not a position in
 * the array.
 */
#include "host/library/CDAELibAccess.h"

#include "platform/hostsdk/FicFrameworks.h"

namespace {
const unsigned char kDAEIdentifier[] = kFicDAEFrameworkID;

// The engine's export names by entry; only these rows are bound.
const UDigiLibAccess::SNameRow kDAENames[] = {
    {0, "FicMain"},
    {1, "InitFic"},
    {2, "FicNewServer"},
    {3, "FicGetCatalog"},
    {4, "FicFindNamedType"},
    {5, "FicNewObject"},
    {6, "FicDelete"},
    {162, "FicFindStandardType"},
    {197, "FicCreatePlugInSpec"},
    {234, "FicPrepareForConnections"},
    {302, "FicGestalt"},
    {327, "FicSDSReserveName"},
    {328, "FicSDSFreeName"},
    {329, "FicSDSGetNameId"},
    {341, "FicSDSSetListenerName"},
    {343, "FicSDSSetListenerType"},
    {345, "FicSDSSetListenerSubType"},
    {347, "FicSDSSetListenerGoal"},
    {349, "FicSDSSetListenerCriticalFlag"},
    {351, "FicSDSSetListenerLatestFlag"},
    {353, "FicSDSSetListenerTask"},
    {355, "FicSDSSetListenerTaskVal"},
    {357, "FicSDSDispatchToken"},
    {359, "FicSDSDoneWithToken"},
    {366, "FicPersonalityDoIdle"},
    {403, "FicSDSSetListenerProtocol"},
    {405, "FicSDSSetListenerManufacturer"},
    {410, "FicSDSGetTokenAndTaskVal"},
    {434, "FicDeactivateTalker"},
    {435, "FicReactivateTalker"},
    {436, "FicDeactivateListener"},
    {437, "FicReactivateListener"},
    {479, "FicPrepareForConnectionsStatus"},
    {487, "FicRegisterDirectMIDIClient"},
    {488, "FicUnRegisterDirectMIDIClient"},
    {489, "FicIsAlive"},
    {495, "FicCreateCriticalSection"},
    {496, "FicDeleteCriticalSection"},
    {497, "FicEnterCriticalSection"},
    {498, "FicLeaveCriticalSection"},
    {530, "FicGetMaximumRTASQuantum"},
    {531, "FicGetDAEIACFUnknown"},
};
} // namespace

// The count is one more than the table's highest entry, 531, so that index 531 still has a slot; a
// row with a higher entry needs a larger count here.
CDAELibAccess::CDAELibAccess() : UDigiLibAccess(532, kDAEIdentifier)
{
}

CDAELibAccess::~CDAELibAccess() = default;

int16_t CDAELibAccess::GetEntryName(int32_t index, const unsigned char** name)
{
    // The row count comes from the array's size, 42 rows for 532 slots, so an added row is picked
    // up without a change here.
    return FindName(kDAENames, int32_t(sizeof kDAENames / sizeof kDAENames[0]), index, name);
}
