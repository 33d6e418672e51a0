#include "host/library/CDSP.h"

CDSP::CDSP() : mClientCount(0) {}

CDSP::~CDSP() = default;
