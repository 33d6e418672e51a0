#pragma once
// Parser of the view descriptions in dialog item texts: "!", a view type and
// argument groups, e.g. ! Slider (('sld1' plate) ('gain') (reverse)).
// Nodes live in the parser's own 4096-byte arena and refer to each other by
// arena offset, so a parse never outlives its parser.
#include <cstdint>
#include <string>

#include "platform/carbon/MacTypes.h"

#pragma pack(push, 2)
// A dialog item as laid out in a 'DITL' resource; the data follows the length byte.
struct SDialogItemRecord
{
    uint32_t placeholder;
    Rect rect;
    uint8_t type; // bit 7 set = disabled; low 7 bits the kind
    uint8_t length; // data length
    char data[2]; // the data (padded to an even length), at least as long as the length byte says
};
#pragma pack(pop)

// Node kinds of a parse.
enum : int16_t
{
    kNodeMarker = 0,
    kNodeCharacter = 1,
    kNodeFourCC = 2,
    kNodeKeyword = 3,
    kNodeViewType = 4,
    kNodeFunction = 5,
    kNodeString = 6,
    kNodeInteger = 7,
    kNodeReal = 8,
    kNodeList = 9
};

// Keyword numbers of the description language.
enum : int32_t
{
    kKeyLeft = 0,
    kKeyRight,
    kKeyTop,
    kKeyBottom,
    kKeyCenter,
    kKeyDefault,
    kKeyReverse,
    kKeyCyclical,
    kKeyPlate,
    kKeyNormal,
    kKeyClicked,
    kKeyDisabled,
    kKeyInversePlate,
    kKeyEditable,
    kKeyHorizontal,
    kKeyVertical,
    kKeyRound,
    kKeySquare,
    kKeyFrame,
    kKeyGreen,
    kKeyDarkGreen,
    kKeyRed,
    kKeyDarkRed,
    kKeyBlue,
    kKeyDarkBlue,
    kKeyAmber,
    kKeyDarkAmber,
    kKeyASCII
};

// Function numbers of the description language.
enum : int32_t
{
    kFuncGetList = 0,
    kFuncGetString = 1,
    kFuncShortVersion = 2,
    kFuncLongVersion = 3
};

// One node: 12 bytes in the arena.
struct SDescriptionNode
{
    uint32_t next; // arena offset of the next node, 0 for none
    int16_t kind;
    int16_t reserved;
    int32_t value; // character, code, number, float bits, or the arena offset of a string or list
};
static_assert(sizeof(SDescriptionNode) == 12, "a node takes 12 bytes");

class CDescriptionParser
{
public:
    // A parser for the item's text (null gives an empty text).
    explicit CDescriptionParser(const SDialogItemRecord* item);

    // Parses the text; true when it is a description (marker, view type, non-empty list of groups).
    bool ParseDescription();

    // The view-type number of a description.
    int32_t GetViewType() const;
    // The item being parsed.
    const SDialogItemRecord* GetItem() const { return m_item; }

    // The first element of the current group (null when the group is empty), moving on to the next
    // group; CDAEError -7053 when no group is left.
    const SDescriptionNode* TakeGroup();
    // The element after a node, or null.
    const SDescriptionNode* Next(const SDescriptionNode* node) const;
    // The first node of a list node's list, or null.
    const SDescriptionNode* ListOf(const SDescriptionNode* node) const;
    // The text of a string node.
    std::string StringOf(const SDescriptionNode* node) const;
    // The value of a real node.
    float RealOf(const SDescriptionNode* node) const;
    // Number of elements from a node to the end of its list.
    int CountFrom(const SDescriptionNode* node) const;

private:
    bool ScanToken();
    void SkipSeparators();
    bool ScanList(char closing);
    void ScanNumber();
    void ScanQuoted();
    void ScanString();
    int ScanEscaped(char quote, char* out, int capacity);
    uint32_t Append(int16_t kind, int32_t value);
    uint32_t Allocate(uint32_t bytes);
    SDescriptionNode* At(uint32_t offset);
    const SDescriptionNode* At(uint32_t offset) const;
    void EvaluateFunctions(uint32_t first);
    void ReplaceWithString(uint32_t node, const unsigned char* pascal);
    bool IsDescription() const;

    const SDialogItemRecord* m_item;
    uint32_t m_head; // first node of the list being filled
    uint32_t m_tail; // last node of that list
    char m_closing; // character that closes that list (0 at the top)
    const char* m_pos;
    const char* m_end;
    uint32_t m_arenaPos;
    uint32_t m_group; // the next argument group's list node
    alignas(8) unsigned char m_arena[4096];
};
