/*
 * Turns the text of a dialog item into linked nodes and checks that they describe a view.
 * ParseDescription drives the work: ScanToken appends a node for each token to the list being
 * filled, brackets recurse through ScanList, and EvaluateFunctions then puts strings in place of
 * function nodes. Nodes and strings share one fixed arena and refer to each other by offset, with
 * 0 for none. Once ParseDescription has answered true, callers read the view type and take the
 * argument groups in order.
 */
#include "host/library/CDescriptionParser.h"

#include "platform/hostsdk/FicPlugIn.h"
#include <cstring>

#include "host/library/CDAEError.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/PlugInEntryPoints.h"
#include "host/library/ViewTypeRegistry.h"
#include "platform/carbon/Memory.h"
#include "platform/carbon/ResourceManager.h"

namespace {

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool IsSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',';
}

int HexDigit(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Ends the parse by throwing; ParseDescription catches the error and answers false. Callers go on
// to use what they have just tested, so it must not return.
[[noreturn]] void Refuse()
{
    throw CDAEError(HostError::kPrecondition);
}

// Reads a Pascal string at byte offset 'at' of a resource, only when it lies wholly inside it.
bool PascalAt(Handle h, int32_t at, unsigned char* out)
{
    const int32_t size = GetHandleSize(h);
    if (at < 0 || at >= size)
        return false;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(*h);
    if (at + 1 + bytes[at] > size)
        return false;
    std::memcpy(out, bytes + at, size_t(bytes[at]) + 1);
    return true;
}

// Holds the plug-in's resource file current for a scope.
class CPlugInResFileScope
{
public:
    CPlugInResFileScope() : m_previous(UsePlugInResFile()) { }
    ~CPlugInResFileScope() { RestorePlugInResFile(m_previous); }
    CPlugInResFileScope(const CPlugInResFileScope&) = delete;
    CPlugInResFileScope& operator=(const CPlugInResFileScope&) = delete;

private:
    int16_t m_previous;
};

} // namespace

// The arena starts at 4, not 0, because offset 0 stands for no node in At and in the links.
CDescriptionParser::CDescriptionParser(const SDialogItemRecord* item)
    : m_item(item), m_head(0), m_tail(0), m_closing(0), m_pos(nullptr), m_end(nullptr), m_arenaPos(4), m_group(0)
{
    std::memset(m_arena, 0, sizeof m_arena);
}

SDescriptionNode* CDescriptionParser::At(uint32_t offset)
{
    return offset ? reinterpret_cast<SDescriptionNode*>(m_arena + offset) : nullptr;
}

const SDescriptionNode* CDescriptionParser::At(uint32_t offset) const
{
    return offset ? reinterpret_cast<const SDescriptionNode*>(m_arena + offset) : nullptr;
}

uint32_t CDescriptionParser::Allocate(uint32_t bytes)
{
    // Nodes are kept on 4-byte boundaries so their fields can be read in place.
    uint32_t at = (m_arenaPos + 3) & ~3u;
    // Compares with the room left instead of adding to the offset, so a large request cannot wrap
    // round. After a 5-character string at 4, which takes 6 bytes, the position is 10 and the next
    // node goes to 12.
    if (at > sizeof m_arena || sizeof m_arena - at < bytes)
        throw CDAEError(HostError::kObjectMissing);
    m_arenaPos = at + bytes;
    return at;
}

uint32_t CDescriptionParser::Append(int16_t kind, int32_t value)
{
    const uint32_t offset = Allocate(sizeof(SDescriptionNode));
    SDescriptionNode* node = At(offset);
    node->next = 0;
    node->kind = kind;
    node->reserved = 0;
    node->value = value;
    if (m_tail)
        At(m_tail)->next = offset;
    else
        m_head = offset;
    m_tail = offset;
    return offset;
}

void CDescriptionParser::SkipSeparators()
{
    while (m_pos < m_end && IsSeparator(*m_pos))
        ++m_pos;
}

// Reads one token and appends its node to the current list. On false nothing was added there, and
// the callers check where m_pos stopped.
bool CDescriptionParser::ScanToken()
{
    SkipSeparators();
    if (m_pos >= m_end || *m_pos == 0 || *m_pos == m_closing)
        return false;
    const char c = *m_pos;
    if (IsLetter(c)) {
        const char* start = m_pos;
        while (m_pos < m_end && (IsLetter(*m_pos) || IsDigit(*m_pos)))
            ++m_pos;
        int16_t kind = 0;
        int32_t value = 0;
        if (!LookUpKeyword(std::string(start, size_t(m_pos - start)), &kind, &value))
            return false;
        Append(kind, value);
        return true;
    }
    if (IsDigit(c) || c == '.' || c == '-') {
        ScanNumber();
        return true;
    }
    if (c == '(')
        return ScanList(')');
    if (c == '[')
        return ScanList(']');
    if (c == '\'') {
        ScanQuoted();
        return true;
    }
    if (c == '"') {
        ScanString();
        return true;
    }
    if (c == '!') {
        ++m_pos;
        Append(kNodeMarker, 0);
        return true;
    }
    return false;
}

// Sets the enclosing list aside, collects the elements in a fresh one, then links the result into
// the enclosing list as a single node. Nested brackets work the same way, since ScanToken calls
// back here.
bool CDescriptionParser::ScanList(char closing)
{
    ++m_pos;
    const uint32_t outerHead = m_head, outerTail = m_tail;
    const char outerClosing = m_closing;
    m_head = m_tail = 0;
    m_closing = closing;
    while (ScanToken()) {
    }
    const uint32_t list = m_head;
    // ScanToken leaves the closing bracket unread, so the list counts only if the expected one
    // stands here; (1 2] is dropped.
    const bool closed = m_pos < m_end && *m_pos == closing;
    m_head = outerHead;
    m_tail = outerTail;
    m_closing = outerClosing;
    if (!closed)
        return false;
    ++m_pos;
    Append(kNodeList, int32_t(list));
    return true;
}

void CDescriptionParser::ScanNumber()
{
    bool negative = false;
    if (*m_pos == '-') {
        negative = true;
        ++m_pos;
        SkipSeparators();
        if (m_pos >= m_end || !(IsDigit(*m_pos) || *m_pos == '.'))
            Refuse();
    }
    if (*m_pos == '0' && m_end - m_pos > 1 && (m_pos[1] == 'x' || m_pos[1] == 'X')) {
        m_pos += 2;
        uint32_t value = 0;
        int digits = 0;
        for (int d; m_pos < m_end && (d = HexDigit(*m_pos)) >= 0; ++m_pos) {
            if (++digits > 8)
                Refuse(); // more than 32 bits
            value = value * 16 + uint32_t(d);
        }
        if (digits == 0)
            Refuse();
        // Hex digits give the bit pattern, so 0xFFFFFFFF is stored as -1. Negating in unsigned
        // arithmetic avoids signed overflow.
        Append(kNodeInteger, int32_t(negative ? 0u - value : value));
        return;
    }
    int64_t whole = 0;
    for (; m_pos < m_end && IsDigit(*m_pos); ++m_pos) {
        whole = whole * 10 + (*m_pos - '0');
        // One more than INT32_MAX is let through for the sake of -2147483648; the test after the
        // real-number branch refuses it without a sign. Stopping here also keeps long digit
        // strings from overflowing the 64-bit sum.
        if (whole > int64_t(INT32_MAX) + 1)
            Refuse(); // does not fit 32 bits
    }
    if (m_pos < m_end && *m_pos == '.') {
        ++m_pos;
        double real = double(whole), scale = 0.1;
        for (; m_pos < m_end && IsDigit(*m_pos); ++m_pos, scale *= 0.1)
            real += (*m_pos - '0') * scale;
        if (m_pos < m_end && *m_pos == '.')
            Refuse(); // a second decimal point
        float value = float(negative ? -real : real);
        int32_t bits;
        // The node has only an integer field, so the float's bits are kept in it and RealOf copies
        // them back; 1.5 is stored as 0x3FC00000.
        std::memcpy(&bits, &value, sizeof bits);
        Append(kNodeReal, bits);
        return;
    }
    if (!negative && whole > INT32_MAX)
        Refuse();
    Append(kNodeInteger, int32_t(negative ? -whole : whole));
}

// Copies the characters up to the closing quote, resolving escapes, and returns their count
// without adding a terminator. A missing quote, an unknown escape or too many characters refuses
// the text.
int CDescriptionParser::ScanEscaped(char quote, char* out, int capacity)
{
    ++m_pos; // the opening quote
    int count = 0;
    for (;;) {
        if (m_pos >= m_end)
            Refuse(); // no closing quote
        char c = *m_pos++;
        if (c == quote)
            return count;
        if (c == '\\') {
            if (m_pos >= m_end)
                Refuse();
            switch (*m_pos++) {
            case '\'': c = '\''; break;
            case '\\': c = '\\'; break;
            case 'a': c = '\a'; break;
            case 'b': c = '\b'; break;
            case 'f': c = '\f'; break;
            case 'n': c = '\n'; break;
            case 'r': c = '\r'; break;
            case 't': c = '\t'; break;
            case 'v': c = '\v'; break;
            default: Refuse();
            }
        }
        if (count >= capacity)
            Refuse();
        out[count++] = c;
    }
}

void CDescriptionParser::ScanQuoted()
{
    char chars[4];
    const int n = ScanEscaped('\'', chars, 4);
    if (n == 0) {
        Append(kNodeCharacter, 0);
    } else if (n == 1) {
        Append(kNodeCharacter, uint8_t(chars[0]));
    } else if (n == 4) {
        // The first character goes to the high byte: 'sld1' becomes 0x736C6431.
        const uint32_t code = (uint32_t(uint8_t(chars[0])) << 24) | (uint32_t(uint8_t(chars[1])) << 16)
            | (uint32_t(uint8_t(chars[2])) << 8) | uint32_t(uint8_t(chars[3]));
        Append(kNodeFourCC, int32_t(code));
    } else {
        Refuse();
    }
}

void CDescriptionParser::ScanString()
{
    char chars[255];
    const int n = ScanEscaped('"', chars, 255);
    // Stored in Pascal form, a length byte and then the characters, so 255 is the longest text
    // that fits. The node keeps the offset of the length byte.
    const uint32_t at = Allocate(uint32_t(n) + 1);
    m_arena[at] = uint8_t(n);
    std::memcpy(m_arena + at + 1, chars, size_t(n));
    Append(kNodeString, int32_t(at));
}

// Turns a function node into a string node that keeps its place in the list. The scanner works on
// a quoted copy and an empty list for the time being; only the string's offset is taken over, and
// the extra node stays unlinked in the arena.
void CDescriptionParser::ReplaceWithString(uint32_t node, const unsigned char* pascal)
{
    // The text is scanned as a quoted string, escapes and all.
    char buffer[258];
    buffer[0] = '"';
    std::memcpy(buffer + 1, pascal + 1, pascal[0]);
    buffer[pascal[0] + 1] = '"';
    const char* savedPos = m_pos;
    const char* savedEnd = m_end;
    const uint32_t savedHead = m_head, savedTail = m_tail;
    m_pos = buffer;
    m_end = buffer + pascal[0] + 2;
    m_head = m_tail = 0;
    ScanString();
    const uint32_t string = m_head;
    m_pos = savedPos;
    m_end = savedEnd;
    m_head = savedHead;
    m_tail = savedTail;
    At(node)->kind = kNodeString;
    At(node)->value = At(string)->value;
}

// Runs after scanning because a function's arguments sit in the node behind it, which does not
// exist yet when the function's name is read.
void CDescriptionParser::EvaluateFunctions(uint32_t first)
{
    for (uint32_t offset = first; offset; offset = At(offset)->next) {
        SDescriptionNode* node = At(offset);
        if (node->kind == kNodeList) {
            EvaluateFunctions(uint32_t(node->value));
            continue;
        }
        if (node->kind != kNodeFunction)
            continue;
        unsigned char text[256] = {0};
        if (node->value == kFuncGetString) {
            const SDescriptionNode* args = At(node->next);
            if (!args || args->kind != kNodeList)
                Refuse();
            const SDescriptionNode* id = At(uint32_t(args->value));
            const SDescriptionNode* index = id ? At(id->next) : nullptr;
            if (!id || !index || index->next || id->kind != kNodeInteger || index->kind != kNodeInteger)
                Refuse();
            {
                CPlugInResFileScope scope;
                GetIndString(text, ResID(id->value), int16_t(index->value));
            }
            if (text[0] >= 254)
                Refuse();
            // Unlinked before the loop moves on, so the arguments are not visited as elements of
            // their own.
            node->next = args->next; // the argument list is dropped
            ReplaceWithString(offset, text);
        } else if (node->value == kFuncShortVersion || node->value == kFuncLongVersion) {
            CPlugInResFileScope scope;
            // Get1Resource searches only the current resource file, hence the scope. If the
            // resource is absent or too short, the function becomes an empty string.
            if (Handle vers = Get1Resource(FicFourCC("vers"), 1)) {
                unsigned char shortText[256];
                if (PascalAt(vers, 6, shortText)) {
                    // The long text follows the short one: a short text of 3 characters fills
                    // bytes 6 to 9, so the long one starts at 7 + 3 = 10.
                    if (node->value == kFuncShortVersion)
                        std::memcpy(text, shortText, size_t(shortText[0]) + 1);
                    else if (!PascalAt(vers, 7 + shortText[0], text))
                        text[0] = 0;
                }
                ReleaseResource(vers);
            }
            ReplaceWithString(offset, text);
        } else {
            Refuse();
        }
    }
}

bool CDescriptionParser::IsDescription() const
{
    const SDescriptionNode* marker = At(m_head);
    const SDescriptionNode* type = marker ? At(marker->next) : nullptr;
    const SDescriptionNode* groups = type ? At(type->next) : nullptr;
    if (!groups || marker->kind != kNodeMarker || type->kind != kNodeViewType || groups->kind != kNodeList
        || groups->next)
        return false;
    const SDescriptionNode* group = At(uint32_t(groups->value));
    if (!group)
        return false;
    for (; group; group = At(group->next))
        if (group->kind != kNodeList)
            return false;
    return true;
}

bool CDescriptionParser::ParseDescription()
{
    // A null item gives an empty range, which IsDescription turns down. The item's text is bounded
    // by its length byte, so m_end limits the scan.
    static const char kEmpty[1] = {0};
    m_pos = m_item ? m_item->data : kEmpty;
    m_end = m_pos + (m_item ? m_item->length : 0);
    m_head = m_tail = 0;
    m_closing = 0;
    m_arenaPos = 4;
    m_group = 0;
    try {
        while (ScanToken()) {
        }
        if (m_pos != m_end)
            m_head = m_tail = 0;
        EvaluateFunctions(m_head);
    } catch (const CDAEError&) {
        m_head = m_tail = 0;
    }
    if (!IsDescription())
        return false;
    m_group = uint32_t(At(At(At(m_head)->next)->next)->value);
    return true;
}

// Takes the second node's value without looking at its kind, so it means something only after
// ParseDescription has answered true. Without a second node it is -1.
int32_t CDescriptionParser::GetViewType() const
{
    const SDescriptionNode* marker = At(m_head);
    return marker && marker->next ? At(marker->next)->value : -1;
}

// Uses up one group per call. For ! Slider (('sld1' plate) ('gain') (reverse)) the first call
// returns the 'sld1' node, the third the reverse node, and a fourth throws.
const SDescriptionNode* CDescriptionParser::TakeGroup()
{
    const SDescriptionNode* group = At(m_group);
    if (!group)
        throw CDAEError(HostError::kObjectMissing);
    m_group = group->next;
    return At(uint32_t(group->value));
}

const SDescriptionNode* CDescriptionParser::Next(const SDescriptionNode* node) const
{
    return node ? At(node->next) : nullptr;
}

const SDescriptionNode* CDescriptionParser::ListOf(const SDescriptionNode* node) const
{
    return node && node->kind == kNodeList ? At(uint32_t(node->value)) : nullptr;
}

std::string CDescriptionParser::StringOf(const SDescriptionNode* node) const
{
    if (!node || node->kind != kNodeString)
        return std::string();
    const unsigned char* p = m_arena + node->value;
    return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

// Integers are not converted: a node holding 1 gives 0 here, one holding 1.0 gives 1.
float CDescriptionParser::RealOf(const SDescriptionNode* node) const
{
    float value = 0;
    if (node && node->kind == kNodeReal)
        std::memcpy(&value, &node->value, sizeof value);
    return value;
}

int CDescriptionParser::CountFrom(const SDescriptionNode* node) const
{
    int count = 0;
    for (; node; node = Next(node))
        ++count;
    return count;
}
