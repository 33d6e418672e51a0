#pragma once
// Facts about the host: stem-format channel counts and modifier keys.
#include <cstdint>

// Channel count of a host stem-format code (0..10); throws CDAEError -7401 for any other code.
int16_t ChannelCountForStemFormat(int32_t stemFormat);

// True while the Option key is down.
bool IsOptionKeyDown();
