#include "Source/Common/Morvik/SkinEngine/Core/CParseBudget.h"

#include "Source/Common/Morvik/SkinEngine/Core/CTranscoded.h"
#include "Source/Common/Morvik/SkinEngine/Core/IParserElementHandler.h"
#include "framework/foundation/containers/CNamedAttributes.h"
#include "platform/desktop/RunLoop.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <unordered_map>

namespace Morvik {
namespace SkinEngine {

namespace {

// Longest entity name a document may declare, and looked for in a text.
const size_t kMaxEntityNameLength = Limits::kSkinEntityNameCharacters;

// Index of the first entity whose full expansion is longer than limit, -1
// when none is; size gets every expansion's length (the oversized one's and
// those not worked out then past the limit). Entities are (name, replacement
// text) in declaration order; "&name;" in a text refers to another entity
// (the first declared of that name). Worked out without recursion, so long
// chains cost no stack; a loop adds nothing here (the reader refuses it where
// it is used).
int FindOversizedEntity(
    const std::vector<std::pair<std::u16string, std::u16string>>& entities, size_t limit, std::vector<size_t>& size)
{
    const size_t count = entities.size();
    std::unordered_map<std::u16string, size_t> index;
    for (size_t i = 0; i < count; ++i)
        index.emplace(entities[i].first, i);
    // Per entity: characters of its own, and the entities it refers to.
    std::vector<size_t> own(count, 0);
    std::vector<std::vector<size_t>> references(count);
    for (size_t i = 0; i < count; ++i) {
        const std::u16string& text = entities[i].second;
        for (size_t at = 0; at < text.size(); ++at) {
            // Names are looked for over a bounded stretch, so a text of many
            // '&' costs time in proportion to its length only.
            const size_t end
                = text[at] == u'&' ? text.substr(at + 1, kMaxEntityNameLength + 1).find(u';') : std::u16string::npos;
            auto found = end == std::u16string::npos ? index.end() : index.find(text.substr(at + 1, end));
            if (found == index.end()) {
                ++own[i];
                continue;
            }
            references[i].push_back(found->second);
            at += end + 1;
        }
    }
    enum EState
    {
        eNew,
        eOpen,
        eDone
    };
    std::vector<EState> state(count, eNew);
    size.assign(count, limit + 1);
    std::vector<std::pair<size_t, size_t>> stack;
    for (size_t first = 0; first < count; ++first) {
        if (state[first] != eNew)
            continue;
        state[first] = eOpen;
        stack.emplace_back(first, 0);
        while (!stack.empty()) {
            const size_t entity = stack.back().first;
            const size_t next = stack.back().second;
            if (next < references[entity].size()) {
                ++stack.back().second;
                const size_t referenced = references[entity][next];
                if (state[referenced] == eNew) {
                    state[referenced] = eOpen;
                    stack.emplace_back(referenced, 0);
                }
                continue;
            }
            // Sizes saturate just past the limit: adding stops there.
            size_t total = own[entity];
            for (size_t k = 0; k < references[entity].size() && total <= limit; ++k) {
                const size_t referenced = references[entity][k];
                if (state[referenced] == eDone)
                    total += size[referenced];
            }
            size[entity] = total;
            if (total > limit)
                return static_cast<int>(entity);
            state[entity] = eDone;
            stack.pop_back();
        }
    }
    return -1;
}

// name in UTF-8.
std::string Utf8(const std::u16string& name)
{
    std::string text;
    for (size_t i = 0; i < name.size(); ++i) {
        uint32_t c = name[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (name[++i] - 0xDC00);
        if (c < 0x80) {
            text += char(c);
        } else if (c < 0x800) {
            text += char(0xC0 | (c >> 6));
            text += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            text += char(0xE0 | (c >> 12));
            text += char(0x80 | ((c >> 6) & 0x3F));
            text += char(0x80 | (c & 0x3F));
        } else {
            text += char(0xF0 | (c >> 18));
            text += char(0x80 | ((c >> 12) & 0x3F));
            text += char(0x80 | ((c >> 6) & 0x3F));
            text += char(0x80 | (c & 0x3F));
        }
    }
    return text;
}

// Reads the markup of a document's bytes far enough to find its attribute
// values, and what the entities referred to in each expand to.
class CAttributeEntityReader
{
public:
    CAttributeEntityReader(const std::string& text, const std::unordered_map<std::string, size_t>& sizes)
        : m_text(text), m_sizes(sizes)
    {
    }

    // Finds the first value whose entity references alone expand to more
    // than limit characters, naming its element and attribute.
    bool FindLongValue(size_t limit, std::string& element, std::string& attribute)
    {
        while (Skip("<")) {
            if (Starts("!--"))
                Skip("-->");
            else if (Starts("![CDATA["))
                Skip("]]>");
            else if (Starts("?"))
                Skip("?>");
            else if (Starts("!"))
                SkipDeclaration();
            else if (Starts("/"))
                Skip(">");
            else if (ReadTag(limit, element, attribute))
                return true;
        }
        return false;
    }

private:
    bool Starts(const char* text) const { return m_text.compare(m_at, std::strlen(text), text) == 0; }
    // Moves past the next text; false at the end.
    bool Skip(const char* text)
    {
        const size_t found = m_text.find(text, m_at);
        m_at = found == std::string::npos ? m_text.size() : found + std::strlen(text);
        return found != std::string::npos;
    }
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    void SkipSpace()
    {
        while (m_at < m_text.size() && IsSpace(m_text[m_at]))
            ++m_at;
    }
    std::string ReadName()
    {
        const size_t start = m_at;
        while (m_at < m_text.size() && !IsSpace(m_text[m_at]) && std::strchr("=/>'\"", m_text[m_at]) == nullptr)
            ++m_at;
        return m_text.substr(start, m_at - start);
    }
    // A declaration, a document type with its internal subset included.
    void SkipDeclaration()
    {
        int depth = 0;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (c == '\'' || c == '"') {
                const size_t end = m_text.find(c, m_at);
                m_at = end == std::string::npos ? m_text.size() : end + 1;
            } else if (c == '<' && Starts("!--")) {
                Skip("-->");
            } else if (c == '[') {
                ++depth;
            } else if (c == ']') {
                --depth;
            } else if (c == '>' && depth <= 0) {
                return;
            }
        }
    }
    bool ReadTag(size_t limit, std::string& element, std::string& attribute)
    {
        const std::string name = ReadName();
        for (;;) {
            SkipSpace();
            if (m_at >= m_text.size() || m_text[m_at] == '>' || m_text[m_at] == '/' || m_text[m_at] == '<')
                return false;
            const std::string key = ReadName();
            SkipSpace();
            if (m_at >= m_text.size() || m_text[m_at] != '=')
                return false;
            ++m_at;
            SkipSpace();
            if (m_at >= m_text.size() || (m_text[m_at] != '\'' && m_text[m_at] != '"'))
                return false;
            const char quote = m_text[m_at++];
            size_t expanded = 0;
            while (m_at < m_text.size() && m_text[m_at] != quote) {
                if (m_text[m_at++] != '&')
                    continue;
                const size_t end = m_text.find_first_of(";'\"", m_at);
                if (end == std::string::npos || m_text[end] != ';' || end - m_at > kMaxEntityNameLength)
                    continue;
                const auto found = m_sizes.find(m_text.substr(m_at, end - m_at));
                if (found != m_sizes.end())
                    expanded += found->second;
                m_at = end + 1;
                if (expanded > limit) {
                    element = name;
                    attribute = key;
                    return true;
                }
            }
            ++m_at;
        }
    }

    const std::string& m_text;
    const std::unordered_map<std::string, size_t>& m_sizes;
    size_t m_at = 0;
};

} // namespace

CParseBudget::CParseBudget(Core::IMessageLog* log) : m_log(log)
{
}

void CParseBudget::Reset()
{
    m_elements = 0;
    m_recordedElements = 0;
    m_iterations = 0;
    m_formulaCost = 0;
    m_text = 0;
    m_bytes = 0;
    m_exhausted = false;
    m_stopped = false;
    m_depthNotice.Rearm();
    m_entities.clear();
}

void CParseBudget::LimitIterations(long long limit)
{
    m_iterationLimit = std::min(m_iterationLimit, std::max(limit, 0LL));
    m_iterationsShared = true;
}

void CParseBudget::LimitElements(long long limit)
{
    m_elementLimit = std::min(m_elementLimit, std::max(limit, 0LL));
    m_elementsShared = true;
}

bool CParseBudget::AdmitElement(const char* name, const Containers::IConstNamedAttributes& attributes, int openDepth)
{
    if (m_exhausted)
        return false;
    ++m_elements;
    if (!AdmitAttributeText(name, attributes))
        return false;
    if (openDepth >= kMaxElementDepth) {
        if (m_depthNotice.Claim()) {
            Core::CCharString head(name);
            head.Append(": elements nested more than ");
            LogLimit(head, kMaxElementDepth, " levels deep are left out.");
        }
        return false;
    }
    return true;
}

bool CParseBudget::AdmitAttributeText(const char* name, const Containers::IConstNamedAttributes& attributes)
{
    if (m_exhausted)
        return false;
    long long text = 0;
    const char* tooLong = nullptr;
    Containers::CNamedAttributes::ForEach(attributes, [&](const char* attribute, const char* value) {
        const size_t length = std::strlen(value);
        text += static_cast<long long>(length);
        if (!tooLong && length > static_cast<size_t>(IParserElementHandler::kMaxAttributeLength))
            tooLong = attribute;
    });
    m_text += text;
    if (m_elements > m_elementLimit)
        return Exhaust(
            "produces", m_elementLimit, " elements (templates, repeats and includes counted)", m_elementsShared);
    if (m_text > kMaxAttributeText)
        return Exhaust(
            "produces", kMaxAttributeText, " characters of attribute values (templates, repeats and includes counted)");
    if (tooLong) {
        LogLongValue(name, tooLong);
        return false;
    }
    return true;
}

bool CParseBudget::AdmitRecording()
{
    // Recorded elements live as long as their template: they have a budget of their own.
    if (++m_recordedElements <= kMaxRecordedElements)
        return true;
    return Exhaust("records", kMaxRecordedElements, " elements in templates and repeats");
}

bool CParseBudget::AdmitIteration()
{
    if (m_exhausted || Stopped())
        return false;
    if (++m_iterations <= m_iterationLimit)
        return true;
    return Exhaust("runs", m_iterationLimit,
        " iterations (elements, repeats, templates, definitions and formulas counted)", m_iterationsShared);
}

bool CParseBudget::AdmitFormula(const char* text)
{
    if (!AdmitIteration())
        return false;
    m_formulaCost += FormulaCost(text);
    if (m_formulaCost <= m_formulaCostLimit)
        return true;
    return Exhaust("compiles", m_formulaCostLimit,
        " characters of formulas (each formula counting " + std::to_string(kFormulaOverhead)
            + " more; repeats, variables and the model's formulas counted)",
        m_formulaCostShared);
}

long long CParseBudget::FormulaCost(const char* text)
{
    // The compiler reads no further than its own limit.
    const size_t length = text ? strnlen(text, IParserElementHandler::kMaxAttributeLength + 1) : 0;
    return kFormulaOverhead + static_cast<long long>(length);
}

void CParseBudget::LimitFormulaCost(long long limit)
{
    m_formulaCostLimit = std::min(m_formulaCostLimit, std::max(limit, 0LL));
    m_formulaCostShared = true;
}

bool CParseBudget::AdmitFile(const char* file, long long size)
{
    return !m_exhausted && CheckBytes(file, size, m_bytes + size);
}

bool CParseBudget::AdmitFileBytes(const char* file, long long fileBytes, long long count)
{
    m_bytes += count;
    return !m_exhausted && !Stopped() && CheckBytes(file, fileBytes, m_bytes);
}

bool CParseBudget::CheckBytes(const char* file, long long fileBytes, long long parseBytes)
{
    if (fileBytes > kMaxFileBytes) {
        Core::CCharString head(file);
        head.Append(": more than ");
        LogLimit(head, kMaxFileBytes, " bytes; the file is not read.");
        return false;
    }
    if (parseBytes <= kMaxBytes)
        return true;
    m_exhausted = true;
    Core::CCharString head(file);
    head.Append(": the skin's files would pass ");
    LogLimit(head, kMaxBytes, " bytes read together; the file is not read, nor anything after it.");
    return false;
}

void CParseBudget::AddEntity(std::u16string name, std::u16string value)
{
    m_entities.emplace_back(std::move(name), std::move(value));
}

bool CParseBudget::AdmitEntities(const char* file)
{
    // The reader limits the number of expansions; the size of what each one
    // brings in is limited here.
    std::vector<std::pair<std::u16string, std::u16string>> entities;
    entities.swap(m_entities);
    // References are looked for by names of a bounded length only: a longer
    // name would let its entity's uses go uncounted.
    for (const auto& entity : entities) {
        if (entity.first.size() > kMaxEntityNameLength) {
            Core::CCharString tail(" characters (");
            tail.Append(file);
            tail.Append(")");
            LogLimit("An entity's name is longer than ", kMaxEntityNameLength, tail.GetString());
            return false;
        }
    }
    std::vector<size_t> sizes;
    const int tooLarge = FindOversizedEntity(entities, static_cast<size_t>(kMaxEntityLength), sizes);
    if (tooLarge < 0)
        return AdmitEntityUses(file, entities, sizes);
    Core::CCharString head("Entity '");
    head.Append(CTranscoded(entities[static_cast<size_t>(tooLarge)].first.c_str()).Get());
    head.Append("' expands to more than ");
    Core::CCharString tail(" characters (");
    tail.Append(file);
    tail.Append(")");
    LogLimit(head, kMaxEntityLength, tail.GetString());
    return false;
}

bool CParseBudget::AdmitEntityUses(const char* file,
    const std::vector<std::pair<std::u16string, std::u16string>>& entities, const std::vector<size_t>& sizes)
{
    // Each use of an entity in an attribute value is expanded into it before
    // the value's length is checked: thousands of uses of a large entity took
    // seconds to be refused. The uses are counted from the file's own text
    // before the reader expands any.
    if (entities.empty())
        return true;
    std::unordered_map<std::string, size_t> named;
    for (size_t i = 0; i < entities.size(); ++i)
        named.emplace(Utf8(entities[i].first), sizes[i]);
    // The file was admitted within the bound of a file: no more of it is read here either.
    std::ifstream stream(file, std::ios::binary);
    std::string text;
    char piece[64 * 1024];
    while (static_cast<long long>(text.size()) < kMaxFileBytes) {
        const long long room = kMaxFileBytes - static_cast<long long>(text.size());
        stream.read(piece, static_cast<std::streamsize>(std::min<long long>(room, sizeof piece)));
        if (stream.gcount() <= 0)
            break;
        text.append(piece, static_cast<size_t>(stream.gcount()));
    }
    std::string element;
    std::string attribute;
    if (!CAttributeEntityReader(text, named)
             .FindLongValue(size_t(IParserElementHandler::kMaxAttributeLength), element, attribute))
        return true;
    LogLongValue(element.c_str(), attribute.c_str());
    return false;
}

void CParseBudget::LogLongValue(const char* element, const char* attribute)
{
    Core::CCharString head(element);
    head.Append(": the value of '");
    head.Append(attribute);
    head.Append("' is longer than ");
    LogLimit(head, IParserElementHandler::kMaxAttributeLength, " characters; the element is left out.");
}

bool CParseBudget::Stopped()
{
    // A session ending is no fault of the skin: the parse ends at its next step, and nothing is logged.
    if (!m_stoppable || !Platform::Desktop::RunLoop::IsStopPending())
        return false;
    m_exhausted = true;
    m_stopped = true;
    return true;
}

bool CParseBudget::Exhaust(const char* verb, long long limit, const std::string& what, bool shared)
{
    m_exhausted = true;
    if (shared)
        return false;
    Core::CCharString head("The skin ");
    head.Append(verb);
    head.Append(" more than ");
    Core::CCharString tail(what.c_str());
    tail.Append(": the rest of it is left out.");
    LogLimit(head, limit, tail.GetString());
    return false;
}

void CParseBudget::LogLimit(const Core::CCharString& head, long long limit, const char* tail)
{
    if (!m_log)
        return;
    Core::CLimitNotice::Tell(Core::CLimitNotice::Compose(head.GetString(), limit, tail), m_log);
}

} // namespace SkinEngine
} // namespace Morvik
