#include "host/library/CDescriptionParser.h"

#include "platform/hostsdk/FicPlugIn.h"
#include <cstring>

#include "host/library/CDAEError.h"
#include "host/library/HostErrorCodes.h"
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
    CPlugInResFileScope() : mPrevious(UsePlugInResFile()) { }
    ~CPlugInResFileScope() { RestorePlugInResFile(mPrevious); }
    CPlugInResFileScope(const CPlugInResFileScope&) = delete;
    CPlugInResFileScope& operator=(const CPlugInResFileScope&) = delete;

private:
    int16_t mPrevious;
};

} // namespace

CDescriptionParser::CDescriptionParser(const SDialogItemRecord* item)
    : mItem(item), mHead(0), mTail(0), mClosing(0), mPos(nullptr), mEnd(nullptr), mArenaPos(4), mGroup(0)
{
    std::memset(mArena, 0, sizeof mArena);
}

SDescriptionNode* CDescriptionParser::At(uint32_t offset)
{
    return offset ? reinterpret_cast<SDescriptionNode*>(mArena + offset) : nullptr;
}

const SDescriptionNode* CDescriptionParser::At(uint32_t offset) const
{
    return offset ? reinterpret_cast<const SDescriptionNode*>(mArena + offset) : nullptr;
}

uint32_t CDescriptionParser::Allocate(uint32_t bytes)
{
    // Nodes are kept on 4-byte boundaries so their fields can be read in place.
    uint32_t at = (mArenaPos + 3) & ~3u;
    if (at > sizeof mArena || sizeof mArena - at < bytes)
        throw CDAEError(HostError::kObjectMissing);
    mArenaPos = at + bytes;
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
    if (mTail)
        At(mTail)->next = offset;
    else
        mHead = offset;
    mTail = offset;
    return offset;
}

void CDescriptionParser::SkipSeparators()
{
    while (mPos < mEnd && IsSeparator(*mPos))
        ++mPos;
}

bool CDescriptionParser::ScanToken()
{
    SkipSeparators();
    if (mPos >= mEnd || *mPos == 0 || *mPos == mClosing)
        return false;
    const char c = *mPos;
    if (IsLetter(c)) {
        const char* start = mPos;
        while (mPos < mEnd && (IsLetter(*mPos) || IsDigit(*mPos)))
            ++mPos;
        int16_t kind = 0;
        int32_t value = 0;
        if (!LookUpKeyword(std::string(start, size_t(mPos - start)), &kind, &value))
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
        ++mPos;
        Append(kNodeMarker, 0);
        return true;
    }
    return false;
}

bool CDescriptionParser::ScanList(char closing)
{
    ++mPos;
    const uint32_t outerHead = mHead, outerTail = mTail;
    const char outerClosing = mClosing;
    mHead = mTail = 0;
    mClosing = closing;
    while (ScanToken()) {
    }
    const uint32_t list = mHead;
    const bool closed = mPos < mEnd && *mPos == closing;
    mHead = outerHead;
    mTail = outerTail;
    mClosing = outerClosing;
    if (!closed)
        return false;
    ++mPos;
    Append(kNodeList, int32_t(list));
    return true;
}

void CDescriptionParser::ScanNumber()
{
    bool negative = false;
    if (*mPos == '-') {
        negative = true;
        ++mPos;
        SkipSeparators();
        if (mPos >= mEnd || !(IsDigit(*mPos) || *mPos == '.'))
            Refuse();
    }
    if (*mPos == '0' && mEnd - mPos > 1 && (mPos[1] == 'x' || mPos[1] == 'X')) {
        mPos += 2;
        uint32_t value = 0;
        int digits = 0;
        for (int d; mPos < mEnd && (d = HexDigit(*mPos)) >= 0; ++mPos) {
            if (++digits > 8)
                Refuse(); // more than 32 bits
            value = value * 16 + uint32_t(d);
        }
        if (digits == 0)
            Refuse();
        Append(kNodeInteger, int32_t(negative ? 0u - value : value));
        return;
    }
    int64_t whole = 0;
    for (; mPos < mEnd && IsDigit(*mPos); ++mPos) {
        whole = whole * 10 + (*mPos - '0');
        if (whole > int64_t(INT32_MAX) + 1)
            Refuse(); // does not fit 32 bits
    }
    if (mPos < mEnd && *mPos == '.') {
        ++mPos;
        double real = double(whole), scale = 0.1;
        for (; mPos < mEnd && IsDigit(*mPos); ++mPos, scale *= 0.1)
            real += (*mPos - '0') * scale;
        if (mPos < mEnd && *mPos == '.')
            Refuse(); // a second decimal point
        float value = float(negative ? -real : real);
        int32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Append(kNodeReal, bits);
        return;
    }
    if (!negative && whole > INT32_MAX)
        Refuse();
    Append(kNodeInteger, int32_t(negative ? -whole : whole));
}

int CDescriptionParser::ScanEscaped(char quote, char* out, int capacity)
{
    ++mPos; // the opening quote
    int count = 0;
    for (;;) {
        if (mPos >= mEnd)
            Refuse(); // no closing quote
        char c = *mPos++;
        if (c == quote)
            return count;
        if (c == '\\') {
            if (mPos >= mEnd)
                Refuse();
            switch (*mPos++) {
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
    const uint32_t at = Allocate(uint32_t(n) + 1);
    mArena[at] = uint8_t(n);
    std::memcpy(mArena + at + 1, chars, size_t(n));
    Append(kNodeString, int32_t(at));
}

void CDescriptionParser::ReplaceWithString(uint32_t node, const unsigned char* pascal)
{
    // The text is scanned as a quoted string, escapes and all.
    char buffer[258];
    buffer[0] = '"';
    std::memcpy(buffer + 1, pascal + 1, pascal[0]);
    buffer[pascal[0] + 1] = '"';
    const char* savedPos = mPos;
    const char* savedEnd = mEnd;
    const uint32_t savedHead = mHead, savedTail = mTail;
    mPos = buffer;
    mEnd = buffer + pascal[0] + 2;
    mHead = mTail = 0;
    ScanString();
    const uint32_t string = mHead;
    mPos = savedPos;
    mEnd = savedEnd;
    mHead = savedHead;
    mTail = savedTail;
    At(node)->kind = kNodeString;
    At(node)->value = At(string)->value;
}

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
            node->next = args->next; // the argument list is dropped
            ReplaceWithString(offset, text);
        } else if (node->value == kFuncShortVersion || node->value == kFuncLongVersion) {
            CPlugInResFileScope scope;
            if (Handle vers = Get1Resource(FicFourCC("vers"), 1)) {
                unsigned char shortText[256];
                if (PascalAt(vers, 6, shortText)) {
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
    const SDescriptionNode* marker = At(mHead);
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
    static const char kEmpty[1] = {0};
    mPos = mItem ? mItem->data : kEmpty;
    mEnd = mPos + (mItem ? mItem->length : 0);
    mHead = mTail = 0;
    mClosing = 0;
    mArenaPos = 4;
    mGroup = 0;
    try {
        while (ScanToken()) {
        }
        if (mPos != mEnd)
            mHead = mTail = 0;
        EvaluateFunctions(mHead);
    } catch (const CDAEError&) {
        mHead = mTail = 0;
    }
    if (!IsDescription())
        return false;
    mGroup = uint32_t(At(At(At(mHead)->next)->next)->value);
    return true;
}

int32_t CDescriptionParser::GetViewType() const
{
    const SDescriptionNode* marker = At(mHead);
    return marker && marker->next ? At(marker->next)->value : -1;
}

const SDescriptionNode* CDescriptionParser::TakeGroup()
{
    const SDescriptionNode* group = At(mGroup);
    if (!group)
        throw CDAEError(HostError::kObjectMissing);
    mGroup = group->next;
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
    const unsigned char* p = mArena + node->value;
    return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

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
