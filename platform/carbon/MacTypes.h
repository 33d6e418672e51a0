#pragma once
// Basic types of the desktop toolbox that the host interface passes around.
#include <cstdint>

typedef int16_t OSErr;
typedef int32_t OSStatus;
typedef uint8_t Boolean;
typedef uint32_t OSType;
typedef uint32_t ResType;
typedef int16_t ResID;
typedef int16_t ResFileRefNum;
typedef char* Ptr;
typedef Ptr* Handle;
typedef unsigned char Str255[256];
typedef unsigned char Str63[64];
typedef unsigned char Str31[32];
typedef const unsigned char* ConstStr255Param;
typedef unsigned char* StringPtr;
typedef uint32_t KeyMap[4];

// A four-character code as a 32-bit big-endian character value.
constexpr uint32_t FourCharCode(const char (&code)[5])
{
    return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) | (uint32_t(uint8_t(code[2])) << 8)
        | uint32_t(uint8_t(code[3]));
}

enum : OSErr
{
    noErr = 0,
    eofErr = -39,
    memFullErr = -108,
    nilHandleErr = -109,
    resNotFound = -192,
    resFNotFound = -193
};

#pragma pack(push, 2)

// A point of the toolbox: vertical first.
struct Point
{
    int16_t v;
    int16_t h;
};

// A rectangle of the toolbox: 8 bytes, edges in the order top, left, bottom, right.
struct Rect
{
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

// A toolbox event.
struct EventRecord
{
    uint16_t what;
    uint32_t message;
    uint32_t when;
    Point where;
    uint16_t modifiers;
};

#pragma pack(pop)

static_assert(sizeof(Point) == 4, "Point is one 32-bit word");
static_assert(sizeof(Rect) == 8, "Rect is 8 bytes");

// A drawing port; only ever handled through pointers.
struct OpaqueGrafPtr;
typedef OpaqueGrafPtr* GrafPtr;
typedef GrafPtr CGrafPtr;

// A component instance record; only ever handled through pointers.
struct ComponentRecord;
