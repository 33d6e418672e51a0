// The interface headers are checked by compiling them once on their own.
#include "platform/hostsdk/FicFrameworks.h"
#include "platform/hostsdk/FicPlugIn.h"
