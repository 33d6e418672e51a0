#include "Source/Common/Morvik/SkinEngine/Core/CParseBudget.h"

#include "Source/Common/Morvik/SkinEngine/Core/CSkinMarkupReader.h"
#include "Source/Common/Morvik/SkinEngine/Core/CTranscoded.h"
#include "Source/Common/Morvik/SkinEngine/Core/IParserElementHandler.h"
#include "framework/foundation/containers/CNamedAttributes.h"

#include <algorithm>
#include <limits>
#include <cstdint>
#include <cstring>
#include <string>
#include <sys/stat.h>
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
    m_formulaNanoseconds = 0;
    m_text = 0;
    m_attributes = 0;
    m_bytes = 0;
    m_pictureBytes = 0;
    m_pictures.clear();
    m_exhausted = false;
    m_stopped = false;
    m_depthNotice.Rearm();
    ForgetDeclarations();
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
    if (!AdmitAttributes(name, attributes, true))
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
    return AdmitAttributes(name, attributes, false);
}

bool CParseBudget::AdmitAttributes(
    const char* name, const Containers::IConstNamedAttributes& attributes, bool newElement)
{
    if (m_exhausted)
        return false;
    long long text = 0;
    int count = 0;
    const char* tooLong = nullptr;
    Containers::CNamedAttributes::ForEach(attributes, [&](const char* attribute, const char* value) {
        const size_t length = std::strlen(value);
        text += static_cast<long long>(length);
        ++count;
        if (!tooLong && length > static_cast<size_t>(IParserElementHandler::kMaxAttributeLength))
            tooLong = attribute;
    });
    m_text += text;
    m_attributes += newElement ? count : 0;
    if (m_elements > m_elementLimit)
        return Exhaust(
            "produces", m_elementLimit, " elements (templates, repeats and includes counted)", m_elementsShared);
    if (m_text > kMaxAttributeText)
        return Exhaust(
            "produces", kMaxAttributeText, " characters of attribute values (templates, repeats and includes counted)");
    // Each costs the reader and the dispatch however short: elements at the bound above filled a file with
    // seconds of work.
    if (m_attributes > kMaxAttributes)
        return Exhaust("produces", kMaxAttributes, " attributes (templates, repeats and includes counted)");
    if (count > kMaxElementAttributes) {
        Core::CCharString head(name);
        head.Append(": more than ");
        LogLimit(head, kMaxElementAttributes, " attributes; the element is left out.");
        return false;
    }
    if (tooLong) {
        LogLongValue(name, tooLong);
        return false;
    }
    return true;
}

bool CParseBudget::KeepAttributes(std::string& text, const Core::CStopCheck& stop, long long* attributes)
{
    const size_t kept = kMaxElementAttributes + 1;
    size_t from = std::string::npos;
    long long handed = 0;
    const auto past = [&](const CSkinMarkupReader::SAttribute& attribute) {
        if (attribute.index == kept)
            from = attribute.start;
        handed += attribute.index < kept ? 1 : 0;
        return true;
    };
    const auto blank = [&](size_t end) {
        // Behind the reading: the text keeps its size.
        for (size_t at = from; at < end; ++at) {
            if (text[at] != '\n' && text[at] != '\r')
                text[at] = ' ';
        }
        from = std::string::npos;
    };
    const bool whole = CSkinMarkupReader(text, stop).Read(past, blank);
    if (attributes)
        *attributes = handed;
    return whole;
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
    if (m_exhausted || AskStop())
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
    // Compiling costs the load in proportion to the characters, more than reading them did.
    if (m_formulaCost <= m_formulaCostLimit)
        return AdmitFormulaBuild(CLoadBudget::EBuild::kFormulaCharacter, text);
    return Exhaust("compiles", m_formulaCostLimit,
        " characters of formulas (each formula counting " + std::to_string(kFormulaOverhead)
            + " more; repeats, variables and the model's formulas counted)",
        m_formulaCostShared);
}

bool CParseBudget::AdmitKeptFormula(const char* text)
{
    return AdmitIteration() && AdmitFormulaBuild(CLoadBudget::EBuild::kKeptFormulaCharacter, text);
}

bool CParseBudget::AdmitFormulaBuild(CLoadBudget::EBuild what, const char* text)
{
    const long long characters = FormulaCost(text) - kFormulaOverhead + Limits::kFormulaSetUpCharacters;
    m_formulaNanoseconds += CLoadBudget::BuildCost(what, characters);
    return AdmitLoadBuild(what, nullptr, characters);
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
    return !m_exhausted && !AskStop() && CheckBytes(file, fileBytes, m_bytes);
}

bool CParseBudget::AdmitLoadBuild(CLoadBudget::EBuild what, const char* file, long long count)
{
    // An item's content is replayed from no file of its own; its elements are charged whole, attributes and all
    // (kCollectionElement), not here.
    if (!m_load && (what == CLoadBudget::EBuild::kElement || what == CLoadBudget::EBuild::kReplayedAttribute))
        return true;
    CLoadBudget* load = m_load ? m_load : m_itemLoad;
    if (!load)
        return true;
    if (!m_exhausted && load->AdmitBuild(what, m_load ? file : nullptr, count))
        return true;
    m_exhausted = true;
    return false;
}

long long CParseBudget::LoadBuildsLeft(CLoadBudget::EBuild what) const
{
    const CLoadBudget* load = m_load ? m_load : m_itemLoad;
    if (m_exhausted)
        return 0;
    return load ? load->BuildsLeft(what) : std::numeric_limits<long long>::max();
}

bool CParseBudget::AdmitPicture(const char* file, long long pixels)
{
    // Decoding costs in proportion to the file's bytes and its pixels: pictures that fit alone took seconds
    // together. What is not a regular file, a file larger than any picture file may be, or of more pixels than a
    // picture may have, is refused unread by the decoder, which says so.
    struct stat status;
    if (!file || stat(file, &status) != 0 || !S_ISREG(status.st_mode))
        return true;
    const std::pair<unsigned long long, unsigned long long> identity(status.st_dev, status.st_ino);
    const auto known = m_pictures.find(identity);
    if (known != m_pictures.end())
        return known->second;
    const long long size = status.st_size;
    if (size > Limits::kPictureFileBytes || pixels > Limits::kPicturePixels)
        return true;
    bool admitted = m_pictureBytes + size <= kMaxPictureBytes;
    if (!admitted && m_log) {
        const std::string head = std::string(file) + ": the skin's pictures would pass ";
        m_log->AddMessage(Core::IMessageLog::kWarning,
            Core::CLimitNotice::Compose(
                head.c_str(), kMaxPictureBytes, " bytes decoded together; the picture does not load.")
                .c_str(),
            0);
    }
    // A collection item's pictures are its load's, as its other builds are.
    CLoadBudget* load = m_load ? m_load : m_itemLoad;
    admitted = admitted && (!load || load->Admit(CLoadBudget::EKind::kPicture, file, size, pixels));
    if (admitted)
        m_pictureBytes += size;
    m_pictures.emplace(identity, admitted);
    return admitted;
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

bool CParseBudget::AdmitAttributeDeclaration(const char* file, const char* element)
{
    // The reader gives every element of the name each declared attribute it lacks, before the dispatch sees
    // it: 200,000 declared of an element cost seconds an element.
    if (++m_declaredAttributes[element] <= kMaxElementAttributes)
        return true;
    Core::CCharString head(element);
    head.Append(": the document type of ");
    head.Append(file);
    head.Append(" declares more than ");
    LogLimit(head, kMaxElementAttributes, " attributes of it; the file is not read on.");
    return false;
}

void CParseBudget::ForgetDeclarations()
{
    m_entities.clear();
    m_declaredAttributes.clear();
}

void CParseBudget::AddEntity(std::u16string name, std::u16string value)
{
    m_entities.emplace_back(std::move(name), std::move(value));
}

bool CParseBudget::AdmitEntities(const char* file, const std::string& text)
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
        return AdmitEntityUses(text, entities, sizes);
    Core::CCharString head("Entity '");
    head.Append(CTranscoded(entities[static_cast<size_t>(tooLarge)].first.c_str()).Get());
    head.Append("' expands to more than ");
    Core::CCharString tail(" characters (");
    tail.Append(file);
    tail.Append(")");
    LogLimit(head, kMaxEntityLength, tail.GetString());
    return false;
}

bool CParseBudget::AdmitEntityUses(const std::string& text,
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
    // The first value whose entity references alone expand past the longest value.
    const size_t limit = IParserElementHandler::kMaxAttributeLength;
    std::string element;
    std::string attribute;
    const auto expands = [&](const CSkinMarkupReader::SAttribute& value) {
        size_t expanded = 0;
        for (size_t at = value.value.find('&'); at != std::string_view::npos; at = value.value.find('&', at)) {
            ++at;
            const size_t end = value.value.find(';', at);
            if (end == std::string_view::npos || end - at > kMaxEntityNameLength)
                continue;
            const auto found = named.find(std::string(value.value.substr(at, end - at)));
            if (found == named.end())
                continue;
            expanded += found->second;
            at = end + 1;
            if (expanded > limit) {
                element = value.element;
                attribute = value.name;
                return false;
            }
        }
        return true;
    };
    // The scan reads the whole file: it asks the load's stop between its pieces.
    if (CSkinMarkupReader(text, AsStopCheck()).Read(expands, [](size_t) {}))
        return true;
    // A stop ended it: no fault of the skin's, and nothing is logged.
    if (m_stopped)
        return false;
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

bool CParseBudget::AskStop()
{
    // A session ending is no fault of the skin: the parse ends at its next step, and nothing is logged.
    if (!m_stop.IsAsked())
        return false;
    m_exhausted = true;
    m_stopped = true;
    return true;
}

Core::CStopCheck CParseBudget::AsStopCheck()
{
    return Core::CStopCheck([](void* budget) { return static_cast<CParseBudget*>(budget)->AskStop(); }, this,
        [](void* budget, Core::EStopPhase phase, bool begins) {
            static_cast<CParseBudget*>(budget)->m_stop.TellPhase(phase, begins);
        });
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
