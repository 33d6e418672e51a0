/*
 * Reads skin markup through Xerces and turns its elements into calls of registered handlers.
 * Reader callbacks do not act themselves: each writes one event into the current CSkinFileReading
 * and decodes it straight back into OnReadEvent, so a file read from disk and one replayed from a
 * kept reading run the same code. A start tag goes to HandleElement, which records, defines,
 * expands or dispatches it and notes on m_openElements what was done, so that HandleElementEnd can
 * undo precisely that. Parse brackets the work with BeginParse and EndParse, and includes and
 * template replays re-enter the same methods while an outer element is still being handled.
 * m_budget is asked before costly steps; a refusal drops an element or throws CStopFile, which
 * ReadFile catches.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CSkinParser.h"

#include "Source/Common/Morvik/SkinEngine/Core/CParsedTemplateNodeInstance.h"
#include "Source/Common/Morvik/SkinEngine/Core/CSkinMarkupReader.h"
#include "Source/Common/Morvik/SkinEngine/Core/CSkinReaderInput.h"
#include "Source/Common/Morvik/SkinEngine/Core/CXercesLibrary.h"
#include "Source/Common/Morvik/SkinEngine/Core/FormulaCompiler.h"
#include "Source/Common/Morvik/SkinEngine/Core/ReaderMarkupEncoding.h"
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/foundation/containers/VariableSubstitution.h"
#include "framework/foundation/core/CCharStringTokenizer.h"
#include "framework/foundation/core/CStopPhase.h"
#include "framework/foundation/core/IntegerToText.h"
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/core/StringFunctions.h"
#include "framework/foundation/core/TArgReturnCommand.h"
#include "framework/foundation/core/TReturnCommand.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"
#include "framework/foundation/system/CFilePath.h"
#include "framework/foundation/system/FileSystem.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>

namespace Morvik {
namespace SkinEngine {

namespace {

// Handed to the Xerces security manager in ReadFile, so the reader itself gives up on a document
// that expands more entities than this.
const XMLSize_t kEntityExpansionLimit = Limits::kSkinEntityExpansions;
// Counts the skin's own file too: ParseFile refuses when m_openFiles already holds this many, so a
// limit of 3 allows the skin, one include and one include inside that.
const int kMaxIncludeDepth = Limits::kSkinIncludeDepth;
// The elements after a deep stretch are read again.
const int kMaxReadDepth = Limits::kSkinReadDepth;
// Measured per template in DispatchElement and tested with ">", so a depth equal to the limit
// still passes.
const int kMaxInstantiationDepth = Limits::kSkinInstantiationDepth;
// Catches what the depth of one template does not show: different templates that call each other,
// each nested only a little in itself.
const int kMaxReplayDepth = Limits::kSkinReplayDepth;

// Thrown from a reader callback to stop reading the current file; the
// reason is logged before.
struct CStopFile
{
};

// The real path of an existing file, or the text itself when it has none.
std::string CanonicalPath(const char* path)
{
    // With a null buffer realpath allocates the result by malloc, which is why it is given back
    // with free below.
    char* resolved = realpath(path, nullptr);
    // A replayed file may have gone from the disk since it was read. Its path text then stands for
    // it in the recursion check of ParseFile.
    if (!resolved)
        return path;
    std::string result(resolved);
    std::free(resolved);
    return result;
}

// An open file, closed when it goes.
class CDescriptor
{
public:
    // Takes over the descriptor. A negative one, as open returns on failure, is accepted and not
    // closed later.
    explicit CDescriptor(int descriptor) : m_descriptor(descriptor) { }
    ~CDescriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    // A copy would close the same descriptor a second time, perhaps after the system has given the
    // number to another file.
    CDescriptor(const CDescriptor&) = delete;
    CDescriptor& operator=(const CDescriptor&) = delete;
    int Get() const { return m_descriptor; }

private:
    int m_descriptor;
};

// A reader's line as the messages tell it.
int LineOf(long long line)
{
    return line > INT_MAX ? INT_MAX : static_cast<int>(line);
}

// True when path names a regular file (after links).
bool IsRegularFile(const char* path)
{
    struct stat info;
    // Folders, pipes and devices fail here, before ParseFile goes on. ReadBytes asks again on the
    // opened descriptor, since the name may stand for something else by then.
    return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

// Keeps a reference to the parser and no data of its own. The parser constructs its m_publicState
// member with *this.
CSkinParser::CPublicState::CPublicState(CSkinParser& parser) : m_parser(parser)
{
}

bool CSkinParser::CPublicState::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = stream.WriteString("rootFilePath", m_parser.m_skinDirectory.GetString());
    // The write stands left of "&& ok" so that the second string is written even when the first
    // one failed.
    ok = stream.WriteString("currentFile", m_parser.m_currentFile.GetString()) && ok;
    return ok;
}

// Both strings are read whatever becomes of the first. One that cannot be read is set to null
// rather than left at its former value, and makes the result false.
bool CSkinParser::CPublicState::DeSerialize(const Serialization::IReadDataStream& stream)
{
    char* text = nullptr;
    const bool rootRead = stream.ReadString("rootFilePath", text);
    m_parser.SetSkinDirectory(rootRead ? text : nullptr);
    // Nulled again so that the second read does not start from the pointer just handed on.
    text = nullptr;
    const bool fileRead = stream.ReadString("currentFile", text);
    m_parser.m_currentFile.SetAttached(fileRead ? text : nullptr);
    return rootRead && fileRead;
}

CSkinParser::CSkinParser(Core::IMessageLog* log)
    : m_log(log)
    , m_success(true)
    , m_rootElementSeen(false)
    , m_defineParser(log)
    , m_templateParser("TEMPLATE", "TEMPLATE_INNER_CONTENT", log)
    , m_repeatRecorder("REPEAT", "", log)
    , m_repeatCount(0)
    , m_repeatStart(0)
    , m_repeatRecording(false)
    , m_recorderUserData(nullptr)
    , m_defineMode(false)
    , m_undefineMode(false)
    , m_templateMode(false)
    , m_reader(nullptr)
    , m_locator(nullptr)
    , m_elementDepth(0)
    , m_publicState(*this)
    , m_budget(log)
{
    // Clients add their own handlers to these later. ResetElementHandlers comes back to this same
    // set.
    RegisterReservedHandlers();
}

CSkinParser::~CSkinParser()
{
    // Instances point into templates: they go first.
    m_openElements.clear();
    m_contentRecorder.reset();
    ClearFileExistsCache();
    m_startHandlers.clear();
    m_endHandlers.clear();
}

// Character data is dropped, so nothing but elements and their attributes reaches the handlers.
void CSkinParser::characters(const XMLCh* const, const XMLSize_t)
{
}

// Uses the qualified name, the name as written in the file: ReadFile switches namespace processing
// off, so the other two names say nothing useful.
void CSkinParser::endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname)
{
    const size_t position = BeginReadEvent();
    m_reading->AddEnd(GetReaderLine(), qname);
    EndReadEvent(position);
}

void CSkinParser::resetDocument()
{
}

void CSkinParser::setDocumentLocator(const xercesc::Locator* const locator)
{
    // Belongs to the reader, not to the parser. ParseFile saves and restores it around an include,
    // so that the including file gets its own line numbers back.
    m_locator = locator;
}

void CSkinParser::startElement(
    const XMLCh* const, const XMLCh* const, const XMLCh* const qname, const xercesc::Attributes& attrs)
{
    const size_t position = BeginReadEvent();
    const XMLSize_t count = attrs.getLength();
    // The count is written ahead of the attributes, and OnReadEvent walks that many pairs, so it
    // must match what the loop below adds. With three attributes of which one has no name, it is
    // 2.
    size_t named = 0;
    for (XMLSize_t i = 0; i < count; ++i)
        named += attrs.getQName(i) ? 1 : 0;
    m_reading->AddStart(GetReaderLine(), qname, named);
    for (XMLSize_t i = 0; i < count; ++i) {
        const XMLCh* name = attrs.getQName(i);
        if (!name)
            continue;
        const XMLCh* value = attrs.getValue(i);
        const XMLSize_t length = value ? xercesc::XMLString::stringLen(value) : 0;
        // A null value has length 0 and passes here, so it is handed on as null.
        if (length <= static_cast<XMLSize_t>(kMaxAttributeLength)) {
            m_reading->AddAttribute(name, value);
            continue;
        }
        // Too long whatever its encoding: only as much is converted as the
        // dispatch needs to see it is too long.
        const std::u16string cut(value, value + kMaxAttributeLength + 1);
        // A value 500 units past the limit arrives here as limit + 1 units, which also bounds what
        // one attribute can take up in the reading.
        m_reading->AddAttribute(name, cut.c_str());
    }
    EndReadEvent(position);
}

// Returns the position where the next event will start. The caller appends exactly one event and
// gives the position to EndReadEvent. Texts of an earlier event must not be used after this call,
// because the buffer may have been emptied.
size_t CSkinParser::BeginReadEvent()
{
    // A reading not kept holds one event at a time.
    if (!m_keepReading)
        m_reading->Clear();
    return m_reading->GetSize();
}

// Decodes the event just written and lets it act. The buffer stays untouched until the next
// BeginReadEvent, so the event's texts remain readable during the dispatch, also while an include
// reads another file into a reading of its own.
void CSkinParser::EndReadEvent(size_t position)
{
    CSkinFileReading::SEvent event;
    m_reading->Next(position, event);
    // A reading that outgrows its bound is given up: from the next event on the buffer holds one
    // event at a time, and ReadFile stores nothing. A later parse then reads the file from disk
    // again.
    if (m_keepReading && m_reading->IsPastBound())
        m_keepReading = false;
    OnReadEvent(event);
}

// Here events take effect, whether the reader has just told them or a kept reading tells them
// again; what must happen in both cases belongs here and not in the callbacks. A CStopFile thrown
// from here gives up the current file, and ReadFile catches it.
void CSkinParser::OnReadEvent(const CSkinFileReading::SEvent& event)
{
    typedef CSkinFileReading::EEvent EEvent;
    switch (event.kind) {
    case EEvent::kFile:
        // A file past the bounds is refused before any of it is read.
        if (!m_budget.AdmitFile(m_currentFile.GetString(), event.number)) {
            m_success = false;
            throw CStopFile();
        }
        break;
    case EEvent::kBytes:
        // What is read is counted too, should the file grow meanwhile.
        m_fileBytes += event.number;
        // The budget gets the file's total so far and the new piece. Pieces of 65536 and 10240
        // bytes are passed as 65536 and 65536, then as 75776 and 10240.
        if (m_budget.AdmitFileBytes(m_currentFile.GetString(), m_fileBytes, event.number))
            break;
        m_success = false;
        throw CStopFile();
    case EEvent::kStart: {
        m_line = LineOf(event.number);
        // Counts down the attributes ReadBytes charged in advance. Below zero, the reader has
        // delivered more than the scan of the bytes counted, and the surplus is charged now. With
        // 5 charged and tags of 3 and 4 attributes it goes 5, 2, -2: two more are charged and the
        // count returns to 0.
        m_chargedAttributes -= static_cast<long long>(event.count);
        if (m_chargedAttributes < 0) {
            const long long declared = -m_chargedAttributes;
            m_chargedAttributes = 0;
            if (!m_budget.AdmitLoadAttributes(m_currentFile.GetString(), declared, true)) {
                m_success = false;
                throw CStopFile();
            }
        }
        Containers::CNamedAttributes attributes;
        // The texts of a start event lie one behind the other: element name, then name and value
        // in turn. After() steps from one text to the next, so the loop moves on by two steps per
        // attribute.
        const char* name = CSkinFileReading::After(event.text);
        for (size_t i = 0; i < event.count; ++i, name = CSkinFileReading::After(CSkinFileReading::After(name)))
            attributes.SetAttribute(name, CSkinFileReading::After(name));
        OnReadStart(event.text, attributes);
        break;
    }
    case EEvent::kEnd:
        m_line = LineOf(event.number);
        HandleElementEnd(event.text);
        break;
    // Does not throw: the reader goes on after such an error, so the later ones are reported as
    // well. The lowered m_success makes the file fail all the same.
    case EEvent::kError:
        m_success = false;
        LogReaderMessage(Core::IMessageLog::kError, "line ", event.number, event.text);
        break;
    // Does not throw either. Xerces ends the document by itself and its parse call returns
    // normally, so this event can be kept with the reading, and a replay reports it again.
    case EEvent::kFatalError:
        m_success = false;
        LogReaderMessage(Core::IMessageLog::kError, "Fatal error line ", event.number, event.text);
        break;
    case EEvent::kWarning: LogReaderMessage(Core::IMessageLog::kWarning, "", event.number, event.text); break;
    // Entities are just collected here. They are weighed at the end of the DTD, when all
    // declarations are known.
    case EEvent::kEntity: m_budget.AddEntity(event.name, event.value); break;
    case EEvent::kAttributeDeclaration:
        if (!m_budget.AdmitAttributeDeclaration(m_currentFile.GetString(), event.text)) {
            m_success = false;
            throw CStopFile();
        }
        break;
    case EEvent::kEndDTD:
        // Before the document uses any entity, its uses counted in the bytes read. A replayed reading was kept
        // of a file read whole: its uses were counted then, and passed.
        if (!m_budget.AdmitEntities(m_currentFile.GetString(), m_bytes ? *m_bytes : std::string())) {
            m_success = false;
            throw CStopFile();
        }
        break;
    // The reading goes on, because resolveEntity gives the reader an empty input in place of the
    // entity. The parse still counts as failed.
    case EEvent::kRefusedEntity: {
        m_success = false;
        Core::CCharString text("External entity refused: ");
        text.Append(event.text);
        text.Append(" (");
        text.Append(m_currentFile);
        text.Append(")");
        LogMessage(Core::IMessageLog::kError, text.GetString());
        break;
    }
    }
}

void CSkinParser::OnReadStart(const char* elementName, Containers::INamedAttributes& attributes)
{
    m_currentElementName = elementName;
    // A copy of its own: an INCLUDE handled below reads the elements of another file, which
    // overwrite m_currentElementName while the name is still in use.
    const Core::CCharString name(m_currentElementName);
    // Tells HandleElement that this element comes from a file's reading. A template replay calls
    // it without the flag, and its attributes are then charged again.
    m_elementRead = true;
    HandleElement(name.GetString(), attributes);
    // Past these nothing more of the file counts: reading on to its end cost seconds, and the
    // reader's memory for every level still open.
    if (m_budget.IsExhausted())
        throw CStopFile();
    // Dropped elements are not on m_openElements, yet the reader holds them open too, so both are
    // counted: 3 entries and 2 dropped levels make a depth of 5. Entries of the including files
    // are on the same stack and count as well.
    if (static_cast<int>(m_openElements.size()) + m_droppedDepth > kMaxReadDepth) {
        Core::CCharString head(m_currentFile);
        head.Append(": elements nested more than ");
        m_budget.LogLimit(head, kMaxReadDepth, " levels deep; the rest of the file is not read.");
        m_success = false;
        throw CStopFile();
    }
}

void CSkinParser::error(const xercesc::SAXParseException& exc)
{
    const size_t position = BeginReadEvent();
    m_reading->AddMessage(
        CSkinFileReading::EEvent::kError, static_cast<long long>(exc.getLineNumber()), exc.getMessage());
    EndReadEvent(position);
}

void CSkinParser::fatalError(const xercesc::SAXParseException& exc)
{
    const size_t position = BeginReadEvent();
    m_reading->AddMessage(
        CSkinFileReading::EEvent::kFatalError, static_cast<long long>(exc.getLineNumber()), exc.getMessage());
    EndReadEvent(position);
}

void CSkinParser::warning(const xercesc::SAXParseException& exc)
{
    const size_t position = BeginReadEvent();
    m_reading->AddMessage(
        CSkinFileReading::EEvent::kWarning, static_cast<long long>(exc.getLineNumber()), exc.getMessage());
    EndReadEvent(position);
}

// Xerces calls this when a document begins. m_success must not be set back here, or an include
// would wipe out a failure of the file around it.
void CSkinParser::resetErrors()
{
}

xercesc::InputSource* CSkinParser::resolveEntity(const XMLCh* const, const XMLCh* const systemId)
{
    // External DTDs and entities could name any file or address: none is read.
    const size_t position = BeginReadEvent();
    m_reading->AddRefusedEntity(systemId);
    EndReadEvent(position);
    // The one byte is there since an array cannot be empty; the source is given length 0.
    static const XMLByte kEmpty[] = {0};
    // The reader takes over the source object, while the last argument leaves the static buffer
    // out of its hands. To the document the entity then has no content.
    return new xercesc::MemBufInputSource(kEmpty, 0, "refused", false);
}

void CSkinParser::internalEntityDecl(const XMLCh* const name, const XMLCh* const value)
{
    // Parameter entities ("%name") only act inside the declarations themselves.
    if (!name || !value || name[0] == xercesc::chPercent)
        return;
    const size_t position = BeginReadEvent();
    // The lengths are measured here because the reading takes views. The texts belong to the
    // reader and hold for this call, so they must be written into the reading now.
    m_reading->AddEntity(std::u16string_view(name, xercesc::XMLString::stringLen(name)),
        std::u16string_view(value, xercesc::XMLString::stringLen(value)));
    EndReadEvent(position);
}

// Keeps the element's name alone. The budget is asked with that name, so the attribute's own name,
// type and default are not recorded.
void CSkinParser::attributeDecl(
    const XMLCh* const element, const XMLCh* const, const XMLCh* const, const XMLCh* const, const XMLCh* const)
{
    const size_t position = BeginReadEvent();
    m_reading->AddAttributeDeclaration(element);
    EndReadEvent(position);
}

// Marks the one moment when the declarations are complete and no element has been read yet.
// OnReadEvent weighs the entities at this event.
void CSkinParser::endDTD()
{
    const size_t position = BeginReadEvent();
    m_reading->AddEndDTD();
    EndReadEvent(position);
}

namespace {

// A CNamedAttributes knows its count. Another implementation has to be walked once, so the cost is
// then one step per attribute.
long long CountAttributes(const Containers::IConstNamedAttributes& attributes)
{
    if (const Containers::CNamedAttributes* named = attributes.GetNamedAttributes())
        return named->GetCount();
    long long count = 0;
    Containers::CNamedAttributes::ForEach(attributes, [&count](const char*, const char*) { ++count; });
    return count;
}

} // namespace

// For a non-null name this leaves exactly one trace: an entry on m_openElements or one more in
// m_droppedDepth. HandleElementEnd takes back one trace per end tag, so a new path through here
// must keep that balance. False means that the element was left out or its handling failed.
bool CSkinParser::HandleElement(const char* name, Containers::INamedAttributes& attributes)
{
    // What a replay hands, of a file read before, is charged here each time: the file's reading charged it once.
    const bool read = m_elementRead;
    // Cleared before anything else happens, so that elements replayed by this element's own
    // handling count as replays and not as read.
    m_elementRead = false;
    if (!name)
        return false;
    // Every element costs a step, also one left out with its content.
    if (!m_budget.AdmitIteration() || m_droppedDepth > 0
        || !m_budget.AdmitElement(name, attributes, static_cast<int>(m_openElements.size()))
        || !m_budget.AdmitLoadBuild(CLoadBudget::EBuild::kElement, m_currentFile.GetString(), 1)
        || (!read
            && !m_budget.AdmitLoadBuild(
                CLoadBudget::EBuild::kReplayedAttribute, m_currentFile.GetString(), CountAttributes(attributes))))
        return DropElement();
    // Pushed before anything acts on the element: Opened fills in the last entry, and
    // RefuseOpenElement takes it away again.
    m_openElements.emplace_back();
    if ((m_repeatRecording || m_templateMode) && !m_budget.AdmitRecording())
        return RefuseOpenElement();
    // Asked before the other modes, so the body of a REPEAT is recorded whatever it holds, a
    // nested REPEAT or a TEMPLATE included. It takes effect when OnRepeatEnd replays it.
    if (m_repeatRecording) {
        Opened(EOpened::kRepeatRecorded, name);
        m_repeatRecorder.StartElement(name, attributes);
        const bool recorded = !m_repeatRecorder.IsSkipping();
        m_success = m_success && recorded;
        return recorded;
    }
    bool result = true;
    if (m_defineMode) {
        // Names registered by clients count as reserved too, since the lookup is in the map of all
        // start handlers.
        if (m_startHandlers.count(name)) {
            Core::CCharString text(name);
            text.Append(": you cannot redefine reserved elements. Please choose another name for your definition");
            LogMessage(Core::IMessageLog::kError, text.GetString());
            result = false;
        } else {
            if (!SubstituteVariablesIn(name, attributes))
                return RefuseOpenElement();
            m_defineParser.Define(name, attributes);
        }
        // Raised for a refused name as well: the element is open either way, and its kDefinition
        // entry lowers the depth again at the end tag.
        ++m_elementDepth;
        Opened(EOpened::kDefinition, name);
    } else if (m_templateMode) {
        // Noted before the template parser sees the start, so that the end tag goes to the same
        // parser even when it is skipping.
        Opened(EOpened::kTemplateRecorded, name);
        m_templateParser.StartElement(name, attributes);
        result = !m_templateParser.IsSkipping();
    } else if (m_undefineMode) {
        ++m_elementDepth;
        Opened(EOpened::kDefinition, name);
        m_defineParser.Undefine(name);
    } else {
        result = DispatchElement(name, attributes);
    }
    // Can lower m_success but not raise it. BeginParse sets it back to true for the next parse.
    m_success = m_success && result;
    return result;
}

// False means that a substituted value went past what the budget admits; the callers then give the
// element up through RefuseOpenElement. When the substitution reports nothing done, the attributes
// are not measured again.
bool CSkinParser::SubstituteVariablesIn(const char* name, Containers::INamedAttributes& attributes)
{
    // Substituted values are cut one past the limit, so a doubling variable stops there.
    if (Containers::SubstituteVariables(m_variables, attributes, '$', kMaxAttributeLength + 1))
        return m_budget.AdmitAttributeText(name, attributes);
    return true;
}

// Turns the entry just pushed into a dropped element. It may be called while that entry is still
// the last one and before a recorder or a handler has been told of the start, since neither will
// see the end.
bool CSkinParser::RefuseOpenElement()
{
    m_openElements.pop_back();
    return DropElement();
}

// DispatchElement passes the name after aliases are resolved. If MYBUTTON is defined on BUTTON,
// the entry says BUTTON, and the end tag of MYBUTTON finds BUTTON's end handler.
void CSkinParser::Opened(EOpened what, const char* name)
{
    SOpenElement& opened = m_openElements.back();
    opened.what = what;
    opened.name = name;
}

// Everything below a dropped element comes here too, as HandleElement tests m_droppedDepth. A
// dropped A around one B counts 1, 2, and their two ends bring it back to 1 and 0, after which
// elements are handled again.
bool CSkinParser::DropElement()
{
    // Left out with everything inside it; its end is left out too.
    ++m_droppedDepth;
    m_success = false;
    return false;
}

// The first element tested must have the root name and later ones must not have it. The flag lasts
// for the whole parse, so the root name is refused in included files too. Without a root name
// everything passes.
bool CSkinParser::CheckRootElement(const char* name)
{
    if (m_rootElementName.GetLength() == 0)
        return true;
    if (!m_rootElementSeen) {
        // Set before the comparison, so that a wrong root is reported once and the elements after
        // it are judged as ordinary ones.
        m_rootElementSeen = true;
        if (m_rootElementName != name) {
            Core::CCharString text("Invalid file: root element must be '");
            text.Append(m_rootElementName);
            text.Append("'");
            LogMessage(Core::IMessageLog::kError, text.GetString());
            return false;
        }
    } else if (m_rootElementName == name) {
        Core::CCharString text("Invalid file: '");
        text.Append(m_rootElementName);
        text.Append("' is reserved for root element");
        LogMessage(Core::IMessageLog::kError, text.GetString());
        return false;
    }
    return true;
}

// Tries alias, template, content recording and registered handler, in this order. The entry
// HandleElement pushed is filled in on the way, or removed through RefuseOpenElement; a failed
// root check leaves it as it was pushed.
bool CSkinParser::DispatchElement(const char* elementName, Containers::INamedAttributes& attributes)
{
    // Aliases resolve in a loop, each base type dispatched like the element
    // itself; chains are bounded when they are defined, and here again.
    Core::CCharString resolved(elementName);
    for (int links = 0;; ++links) {
        if (!CheckRootElement(resolved.GetString()))
            return false;
        const char* baseType = m_defineParser.IsDefined(resolved.GetString())
            ? m_defineParser.ResolveDefinedElement(resolved.GetString(), attributes)
            : nullptr;
        if (!baseType)
            break;
        // Tested when a further base type was found, so exactly the permitted number of links is
        // followed. With a limit of 2, links 0 and 1 are taken and a third one is refused.
        if (links == CDefineParser::kMaxChainLength) {
            Core::CCharString head(elementName);
            head.Append(": more than ");
            m_budget.LogLimit(
                head, CDefineParser::kMaxChainLength, " definitions lead to its base type; the element is left out.");
            return RefuseOpenElement();
        }
        if (!m_budget.AdmitIteration())
            return RefuseOpenElement();
        resolved = baseType;
    }
    const char* name = resolved.GetString();
    // Comes after the aliases, so that it sees the attributes as the definitions left them.
    if (!SubstituteVariablesIn(name, attributes))
        return RefuseOpenElement();
    if (IParsedTemplate* parsedTemplate = m_templateParser.GetTemplates()->Find(name)) {
        // An index and not a reference: the replay pushes entries of its own, and the vector may
        // move its elements in memory.
        const size_t slot = m_openElements.size() - 1;
        std::unique_ptr<IParsedTemplateInstance> instance;
        bool result = true;
        const bool selfTooDeep = parsedTemplate->GetInstantiationDepth() > kMaxInstantiationDepth;
        if (selfTooDeep || CParsedTemplateNodeInstance::GetActiveDepth() > kMaxReplayDepth) {
            // Templates calling each other behind their content nest replays, not instances of one template.
            Core::CCharString text("Recursion detected: '");
            text.Append(name);
            if (selfTooDeep) {
                text.Append(" has been recursively instantiated more than 256 times.");
            } else {
                text.Append(" is called inside more than ");
                text.Append(std::to_string(kMaxReplayDepth).c_str());
                text.Append(" nested template replays.");
            }
            LogMessage(Core::IMessageLog::kWarning, text.GetString());
            result = false;
        } else if (!m_budget.AdmitIteration()) {
            result = false;
        } else {
            // One level deeper while the replay runs, so that a LOCAL_VARIABLE at the top of the
            // template belongs to the template and not to the element around the call.
            ++m_elementDepth;
            // The replay runs inside this call: the template's elements come back to this parser
            // and may leave entries above slot.
            instance.reset(parsedTemplate->CreateInstance(attributes, this));
            --m_elementDepth;
            PopLocalVariables();
        }
        // The elements the replay left open close when the instance resumes: its own end comes first.
        const auto own = m_openElements.begin() + static_cast<std::ptrdiff_t>(slot);
        // Moves the call's entry behind those of the replay. With the replay leaving X and Y open,
        // [call, X, Y] becomes [X, Y, call]: the end tag of the call pops the call first, and its
        // Resume then closes Y and X.
        std::rotate(own, own + 1, m_openElements.end());
        // Set also when the call was refused. The instance is null then, and the end tag does
        // nothing but remove the entry.
        Opened(EOpened::kInstance, name);
        m_openElements.back().instance = std::move(instance);
        return result;
    }
    // Reached after aliases and templates are resolved, so a template called inside recorded
    // content is expanded now, and the elements it yields are recorded instead of the call.
    if (m_contentRecorder) {
        if (!m_budget.AdmitRecording())
            return RefuseOpenElement();
        Opened(EOpened::kContentRecorded, name);
        m_contentRecorder->StartElement(name, attributes);
        return true;
    }
    ++m_elementDepth;
    // Filled in before the handler runs, because an INCLUDE or a replay puts more entries on top
    // of this one. It stays when the handler returns false, so the end handler is called in that
    // case too.
    Opened(EOpened::kHandled, name);
    auto handler = m_startHandlers.find(name);
    if (handler != m_startHandlers.end())
        return handler->second->Execute(attributes);
    // An unknown element is no failure. It is passed over itself, while the elements inside it are
    // still dispatched.
    Core::CCharString text("Skipping '");
    text.Append(name);
    text.Append("': unknown tag");
    LogMessage(Core::IMessageLog::kInformation, text.GetString());
    return true;
}

// The given name is tested for null and not used further. What to do, and under which name, comes
// from the entry made at the start tag.
bool CSkinParser::HandleElementEnd(const char* elementName)
{
    if (!elementName)
        return false;
    // Dropped levels are the innermost ones, since nothing below a dropped element is pushed. They
    // have to be counted off before the stack is touched.
    if (m_droppedDepth > 0) {
        --m_droppedDepth;
        return true;
    }
    if (m_openElements.empty())
        return true;
    // Taken off before it is acted on: an end handler or a Resume replays elements, which push and
    // pop entries on the same stack.
    const SOpenElement opened = std::move(m_openElements.back());
    m_openElements.pop_back();
    const char* name = opened.name.c_str();
    switch (opened.what) {
    case EOpened::kNothing: break;
    case EOpened::kRepeatRecorded: m_repeatRecorder.EndElement(name); break;
    case EOpened::kTemplateRecorded: m_templateParser.EndElement(name); break;
    // The recording may have been stopped since the start was recorded, and the end then has
    // nowhere to go.
    case EOpened::kContentRecorded:
        if (m_contentRecorder)
            m_contentRecorder->EndElement(name);
        break;
    case EOpened::kDefinition:
        --m_elementDepth;
        PopLocalVariables();
        break;
    case EOpened::kHandled: return DispatchElementEnd(name);
    case EOpened::kInstance:
        // Lets the template play what comes after its content, including the ends of the elements
        // the first part left open.
        if (opened.instance)
            opened.instance->Resume();
        break;
    }
    return true;
}

// Runs the end handler while the element's level still counts, so local variables set inside the
// element can still be read by it. After that the level is lowered and they go.
bool CSkinParser::DispatchElementEnd(const char* name)
{
    bool result = true;
    auto handler = m_endHandlers.find(name);
    if (handler != m_endHandlers.end())
        result = handler->second->Execute();
    --m_elementDepth;
    PopLocalVariables();
    m_success = m_success && result;
    return result;
}

// Takes over the command in every case; when it is refused, owned deletes it. A second
// registration under one name replaces and deletes the first, the reserved ones among them.
bool CSkinParser::RegisterStartElementHandler(const char* name, StartHandler* command)
{
    std::unique_ptr<StartHandler> owned(command);
    // A null command would be called by the dispatch: it is refused.
    if (!name || !command)
        return false;
    m_startHandlers[name] = std::move(owned);
    return true;
}

// Ownership is as for the start handlers. The two maps are independent, so a name may have an end
// handler alone.
bool CSkinParser::RegisterEndElementHandler(const char* name, EndHandler* command)
{
    std::unique_ptr<EndHandler> owned(command);
    // A null command would be called by the dispatch: it is refused.
    if (!name || !command)
        return false;
    m_endHandlers[name] = std::move(owned);
    return true;
}

// Not to be called for a name whose start handler is running: the erase deletes the very command
// being executed.
void CSkinParser::UnregisterStartElementHandler(const char* name)
{
    if (name)
        m_startHandlers.erase(name);
}

void CSkinParser::UnregisterEndElementHandler(const char* name)
{
    if (name)
        m_endHandlers.erase(name);
}

// Takes the reserved handlers away too, after which even INCLUDE is an unknown tag.
// ResetElementHandlers brings them back.
void CSkinParser::ClearElementHandlers()
{
    m_startHandlers.clear();
    m_endHandlers.clear();
}

void CSkinParser::ResetElementHandlers()
{
    ClearElementHandlers();
    RegisterReservedHandlers();
}

// An empty name turns CheckRootElement off.
void CSkinParser::SetRootElementName(const char* name)
{
    m_rootElementName = name;
}

// Parses one skin with all its includes. The result is false when the skin failed or when the
// budget says that the parse was stopped.
bool CSkinParser::Parse(const char* path)
{
    BeginParse();
    System::CFilePath normalized(path);
    normalized.Normalize();
    // The folder of the outermost file. It does not change during includes, so file attributes in
    // an included file are resolved against the skin's folder, not against that of the included
    // file.
    SetSkinDirectory(normalized.GetFolderCopy());
    const bool result = ParseFile(path);
    // Has to be read before EndParse, which resets the budget.
    m_stopped = m_budget.IsStopped();
    EndParse();
    return result && !m_stopped;
}

bool CSkinParser::ParseFile(const char* path)
{
    // Includes come here from inside a start tag of the outer file. File, locator and line are put
    // back at the end, so that messages after the include name the outer file again.
    const Core::CCharString savedFile(m_currentFile);
    const xercesc::Locator* savedLocator = m_locator;
    const int savedLine = m_line;
    System::CFilePath normalized(path);
    normalized.Normalize();
    m_currentFile = normalized.GetString();
    // A file the load read whole before is replayed as it was then, even when it has gone or changed since.
    const auto kept
        = m_readings == EReadings::kReplay ? m_keptReadings.find(normalized.GetString()) : m_keptReadings.end();
    // ReadFile stores a reading under m_currentFile, the same normalized path that is looked up
    // here.
    const bool known = kept != m_keptReadings.end();
    bool result = false;
    if (!known && !FileExists(path)) {
        Core::CCharString text(path);
        text.Append(": file does not exist");
        LogMessage(Core::IMessageLog::kError, text.GetString());
    } else if (!known && !IsRegularFile(path)) {
        Core::CCharString text(path);
        text.Append(": not a regular file");
        LogMessage(Core::IMessageLog::kError, text.GetString());
    } else {
        // Open files are compared by their real path, so a link or another spelling such as
        // skin/sub/../a.xml for skin/a.xml is still recognized as the file being read.
        const std::string canonical = CanonicalPath(path);
        bool recursive = false;
        for (const std::string& open : m_openFiles)
            recursive = recursive || open == canonical;
        if (recursive) {
            Core::CCharString text(path);
            text.Append(": recursive inclusion refused");
            LogMessage(Core::IMessageLog::kError, text.GetString());
        } else if (static_cast<int>(m_openFiles.size()) >= kMaxIncludeDepth) {
            Core::CCharString head(path);
            head.Append(": refused, files are included at most ");
            m_budget.LogLimit(head, kMaxIncludeDepth, " deep (the skin's own counted)");
        } else {
            // A file that stops early (fatal error) leaves its elements open: they are forgotten, not
            // ended, and the including file goes on at its own depth.
            const size_t openElements = m_openElements.size();
            // Saved with the number of open elements. Both are cut back after the file, whichever
            // way it ended; a file with matching tags leaves nothing to cut.
            const int droppedDepth = m_droppedDepth;
            std::optional<Core::CStopPhase> included;
            if (!m_openFiles.empty())
                included.emplace(m_budget.AsStopCheck(), Core::EStopPhase::kInclude);
            m_openFiles.push_back(canonical);
            result = ReadFile(path, known ? &kept->second : nullptr);
            m_openFiles.pop_back();
            m_openElements.erase(
                m_openElements.begin() + static_cast<std::ptrdiff_t>(openElements), m_openElements.end());
            m_droppedDepth = droppedDepth;
        }
    }
    m_currentFile = savedFile;
    m_locator = savedLocator;
    m_line = savedLine;
    return result;
}

// Reads one file from the disk or tells a kept reading again. The result is false when the file
// was left by an exception, and also when something earlier in the parse failed, because m_success
// is shared by all files.
bool CSkinParser::ReadFile(const char* path, const CSkinFileReading* kept)
{
    // A replay does not use Xerces, so the library is not asked for.
    if (!kept && !AcquireXerces())
        return false;
    // The members saved from here on describe the file being read. An include arrives in the
    // middle of a callback of the outer file, so they must be put back at the end. The handlers
    // below catch every exception, which lets the flow reach that point.
    xercesc::SAX2XMLReader* savedReader = m_reader;
    CSkinFileReading* savedReading = m_reading;
    const bool savedKeepReading = m_keepReading;
    const long long savedFileBytes = m_fileBytes;
    const std::string* savedBytes = m_bytes;
    const long long savedChargedAttributes = m_chargedAttributes;
    CSkinFileReading reading;
    m_reading = &reading;
    // A file included several times is kept from its first whole reading; the later ones need no
    // second copy.
    m_keepReading = m_readings == EReadings::kKeep && m_keptReadings.count(m_currentFile.GetString()) == 0;
    m_fileBytes = 0;
    // Stays null until ReadBytes has delivered the whole text, and throughout a replay. The end of
    // the DTD hands the budget an empty text in that case.
    m_bytes = nullptr;
    // A replayed reading was charged when it was read.
    m_chargedAttributes = kept ? std::numeric_limits<long long>::max() : 0;
    std::string bytes;
    bool transcoded = false;
    bool result = false;
    // Turns true when the reader's parse call has returned. It stays false for a replay and for a
    // file left by an exception, so half a reading is not kept.
    bool whole = false;
    std::unique_ptr<xercesc::SAX2XMLReader> reader;
    try {
        // Declarations hold for one document. Those of the including file were weighed at the end
        // of its DTD, before any element could include something, so they are no longer needed.
        m_budget.ForgetDeclarations();
        if (kept) {
            // Read whole in an earlier parse of the load: told again as the reader told it then.
            CSkinFileReading::SEvent event;
            // Goes through the kept events in their old order. Next moves position on and ends the
            // loop by returning false. OnReadEvent may throw CStopFile here as in a reading from
            // disk.
            for (size_t position = 0; kept->Next(position, event);)
                OnReadEvent(event);
        } else if (ReadBytes(path, bytes, transcoded)) {
            m_bytes = &bytes;
            // The reader names the document in its messages by this; the parser's own name the file. A stop
            // ends the file between the reader's pieces, also inside one long node.
            CSkinReaderInput source(
                bytes, "skin",
                [](void* parser) {
                    if (static_cast<CSkinParser*>(parser)->m_budget.AskStop())
                        throw CStopFile();
                },
                this);
            // Read into UTF-8 already: the declared encoding is not the bytes'.
            if (transcoded)
                source.setEncoding(u"UTF-8");
            reader.reset(xercesc::XMLReaderFactory::createXMLReader());
            m_reader = reader.get();
            reader->setContentHandler(this);
            reader->setErrorHandler(this);
            reader->setEntityResolver(this);
            reader->setDeclarationHandler(this);
            reader->setLexicalHandler(this);
            // With this and the next setting the reader neither loads an external DTD nor opens a
            // system id on its own. The empty input from resolveEntity is what it gets.
            reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
            reader->setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
            // Skins use no namespaces; their processing costs time quadratic in the nesting.
            reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, false);
            // Must live until parse returns: the reader gets a pointer to it and does not take it
            // over.
            xercesc::SecurityManager securityManager;
            securityManager.setEntityExpansionLimit(kEntityExpansionLimit);
            reader->setProperty(xercesc::XMLUni::fgXercesSecurityManager, &securityManager);
            reader->parse(source);
            whole = true;
        }
        // Not reached after an exception. The result is then still false, and for an included file
        // it goes back through the include handler into m_success.
        result = m_success;
    } catch (const xercesc::OutOfMemoryException&) {
        LogMessage(Core::IMessageLog::kError, "Out of memory");
    } catch (const CStopFile&) {
        // Already reported.
    } catch (...) {
        LogMessage(Core::IMessageLog::kError, "Internal error");
    }
    reader.reset();
    // Only what the reader told of the whole file stands for it.
    if (whole && m_keepReading)
        m_keptReadings.emplace(m_currentFile.GetString(), std::move(reading));
    m_reader = savedReader;
    m_reading = savedReading;
    m_keepReading = savedKeepReading;
    m_fileBytes = savedFileBytes;
    m_bytes = savedBytes;
    m_chargedAttributes = savedChargedAttributes;
    return result;
}

// Replaces bytes by the same text in UTF-8. Only the growth is charged: 1000 bytes that become
// 1400 cost 400 more, and a text that shrinks costs nothing further. False means a logged refusal,
// while a stop or an exhausted budget throws CStopFile.
bool CSkinParser::ReadTranscoded(const std::string& encoding, std::string& bytes)
{
    std::string utf8;
    const ETranscoding transcoding
        = TranscodeToUtf8(encoding, bytes, CParseBudget::kMaxFileBytes, m_budget.AsStopCheck(), utf8);
    if (transcoding == ETranscoding::kStopped)
        throw CStopFile();
    const char* file = m_currentFile.GetString();
    if (transcoding == ETranscoding::kPastBound) {
        Core::CCharString head(file);
        head.Append(": read from ");
        head.Append(encoding.c_str());
        head.Append(" into UTF-8, more than ");
        m_budget.LogLimit(head, CParseBudget::kMaxFileBytes, " bytes; the file is not read.");
        m_success = false;
        return false;
    }
    if (transcoding == ETranscoding::kRefused) {
        LogMessage(Core::IMessageLog::kError,
            (std::string(file) + ": cannot be read (not " + encoding + " throughout)").c_str());
        m_success = false;
        return false;
    }
    // The file's bytes are charged already; the pre-scan and the reader read the UTF-8 as a file's.
    if (utf8.size() > bytes.size()
        && !m_budget.AdmitLoadFile(file, static_cast<long long>(utf8.size() - bytes.size()))) {
        m_success = false;
        throw CStopFile();
    }
    // Done last, after every check has passed, and without copying the text.
    bytes.swap(utf8);
    return true;
}

// Works in steps: open, admit the size, read in pieces, settle the encoding, count the attributes.
// A file that cannot be read gives one message and false. A refusal by the budget throws CStopFile
// instead, because nothing more of the file is to be tried.
bool CSkinParser::ReadBytes(const char* path, std::string& bytes, bool& transcoded)
{
    // Opened without waiting (a name that became a pipe since it was checked is refused, not waited on), by
    // the name's own bytes: the reader's opening converts the name and fails on one the locale cannot spell.
    const CDescriptor file(::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status;
    // Why the file cannot be read, null while nothing speaks against it. Once it is set, the
    // encoding and attribute steps are passed over and the message at the end is written.
    const char* refusal = nullptr;
    // A failed open ends the test before fstat is called, so errno is that of the call that
    // failed.
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0) {
        refusal = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        refusal = "not a regular file";
    } else {
        // A file past the bounds is refused before any of it is read; what is read is counted too, should
        // the file grow meanwhile. Either throws CStopFile.
        size_t position = BeginReadEvent();
        m_reading->AddFile(static_cast<long long>(status.st_size));
        EndReadEvent(position);
        // Charged to the load once, when read: a replay of its reading costs what the charge counts already.
        if (!m_budget.AdmitLoadFile(m_currentFile.GetString(), static_cast<long long>(status.st_size))) {
            m_success = false;
            throw CStopFile();
        }
        // Comes after both checks of the size, so no memory is reserved for a file that is
        // refused.
        bytes.reserve(static_cast<size_t>(status.st_size));
        char piece[64 * 1024];
        for (;;) {
            // A result of 0 is the end of the file, and a call broken off by a signal is repeated.
            // A regular file of 150000 bytes typically arrives as 65536, 65536 and 18928.
            const ssize_t count = ::read(file.Get(), piece, sizeof piece);
            if (count < 0 && errno == EINTR)
                continue;
            // The bytes read so far stay in the string, but the refusal keeps them from being
            // scanned or parsed.
            if (count < 0)
                refusal = std::strerror(errno);
            if (count <= 0)
                break;
            bytes.append(piece, static_cast<size_t>(count));
            // Each piece is an event of its own, so a file that grows while it is read is stopped
            // at the piece that passes the bound, not after its end.
            position = BeginReadEvent();
            m_reading->AddBytes(static_cast<size_t>(count));
            EndReadEvent(position);
        }
    }
    // Markup the pre-scan would read otherwise than the reader is not read.
    std::string encoding = refusal ? std::string() : CSkinMarkupReader::ForeignEncoding(bytes);
    // There are three outcomes. An empty name means the bytes can be used as they are, an encoding
    // that passes this test is converted to UTF-8, and any other is refused below.
    if (!encoding.empty() && ReadsAsciiAsAscii(encoding)) {
        // Shift_JIS, Big5, GBK, GB18030: whose second bytes may be markup are read into UTF-8 first, by the
        // reader's own transcoder, and the pre-scan and the reader read that.
        if (!ReadTranscoded(encoding, bytes))
            return false;
        // Makes ReadFile overrule the encoding the document declares, which no longer fits the
        // converted bytes.
        transcoded = true;
        encoding.clear();
    }
    // Built outside the condition because refusal points into it until the message at the end has
    // been put together.
    const std::string foreign = "written in " + encoding + "; skins are read in UTF-8 or an encoding that keeps ASCII";
    if (!encoding.empty())
        refusal = foreign.c_str();
    if (!refusal) {
        // A stop ends the pre-scan between its pieces, as it ends the reading.
        long long attributes = 0;
        if (!CParseBudget::KeepAttributes(bytes, m_budget.AsStopCheck(), &attributes))
            throw CStopFile();
        // Each costs the reader and both passes' dispatch more than its bytes: charged before any is read.
        if (!m_budget.AdmitLoadAttributes(m_currentFile.GetString(), attributes)) {
            m_success = false;
            throw CStopFile();
        }
        // The credit OnReadEvent counts down with each start tag, so that these attributes are not
        // charged a second time when the reader delivers them.
        m_chargedAttributes = attributes;
        return true;
    }
    Core::CCharString text(path);
    text.Append(": cannot be read (");
    text.Append(refusal);
    text.Append(")");
    LogMessage(Core::IMessageLog::kError, text.GetString());
    m_success = false;
    return false;
}

// Kept readings live on into kReplay alone. The order is therefore kKeep, a parse, then kReplay
// for the parses that reuse it; going back to kKeep begins with an empty set.
void CSkinParser::SetReadings(EReadings readings)
{
    m_readings = readings;
    if (readings != EReadings::kReplay)
        m_keptReadings.clear();
}

const char* CSkinParser::GetCurrentElementName() const
{
    return m_currentElementName.GetString();
}

void CSkinParser::StartRecording(void* userData)
{
    // A second call during a recording is ignored together with its userData; the first recording
    // goes on.
    if (m_contentRecorder)
        return;
    // Recorded content is collected as the body of one template in a parser of its own, so it does
    // not mix with the templates of the skin. It gets no log.
    m_contentRecorder = std::make_unique<CTemplateParser>("", "", nullptr);
    Containers::CNamedAttributes attributes;
    attributes.SetAttribute("id", "RecordedContent");
    m_contentRecorder->BeginDefinition(attributes);
    m_recorderUserData = userData;
}

// Returns null when nothing was being recorded. userData may be null; otherwise it is nulled first
// and filled once a recording was found.
IParsedTemplate* CSkinParser::StopRecording(void** userData)
{
    if (userData)
        *userData = nullptr;
    if (!m_contentRecorder)
        return nullptr;
    m_contentRecorder->EndDefinition();
    // Detached before the recorder is destroyed, so that the template outlives it. The caller owns
    // the result.
    IParsedTemplate* recorded = m_contentRecorder->GetTemplates()->Detach("RecordedContent");
    m_contentRecorder.reset();
    if (userData)
        *userData = m_recorderUserData;
    m_recorderUserData = nullptr;
    return recorded;
}

// A null or empty path does not exist. The folder listings are asked first, since one listing
// answers for many names. Only a path they cannot rule out is looked up in the cache and then on
// the disk.
bool CSkinParser::FileExists(const char* path)
{
    if (!path || !*path || !MayExist(path))
        return false;
    m_existsKey.assign(path);
    auto found = m_fileExistsCache.find(m_existsKey);
    if (found != m_fileExistsCache.end())
        return found->second;
    const bool exists = System::FileExists(path);
    // Once the cache is full, further answers are just as right but are asked from the disk each
    // time.
    if (m_fileExistsCache.size() < kExistenceAnswerLimit)
        m_fileExistsCache.emplace(m_existsKey, exists);
    return exists;
}

namespace {
// Whether the sorted names hold name.
template <class Iterator>
bool HoldsName(Iterator first, Iterator last, std::string_view name)
{
    return std::binary_search(first, last, name);
}
} // namespace

// False is certain, true is not: it also stands for a path without a folder, one that ends in "/",
// and a folder whose names are not known.
bool CSkinParser::MayExist(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    if (!slash || !slash[1])
        return true;
    // The length includes the slash: for "skins/btn.png" it is 6, the folder is "skins/" and the
    // name looked for is "btn.png".
    const FolderListing* names = ListingOf(path, static_cast<size_t>(slash - path) + 1);
    return !names || HoldsName(names->begin(), names->end(), slash + 1);
}

// Tells from the folder's listing that the file with rest put before its extension is not there,
// which spares a question to the disk. For "img/btn.png" and "_over" that file is
// "img/btn_over.png". False means that it is there or that the listing cannot tell.
bool CSkinParser::LacksVariant(const char* value, const std::string& rest)
{
    const std::string& resolved = ResolvedPath(value, nullptr);
    // ResolvedPath has just cleared this flag if value differs from the one before, so the stem
    // found below belongs to the current value.
    if (!m_lastStemKnown) {
        // Found once per value: the searches of an element try many rests on one picture.
        m_lastStemKnown = true;
        m_lastStemListing = nullptr;
        const size_t slash = resolved.rfind('/');
        const size_t dot = resolved.rfind('.');
        // Otherwise a rest goes into a folder's name, or nowhere.
        if (slash != std::string::npos && dot != std::string::npos && dot > slash)
            m_lastStemListing = ListingOf(resolved.c_str(), slash + 1);
        if (m_lastStemListing) {
            m_lastStemStart = slash + 1;
            m_lastStemEnd = dot;
            const std::string_view stem(resolved.c_str() + slash + 1, dot - slash - 1);
            m_lastStemFirst = std::lower_bound(m_lastStemListing->begin(), m_lastStemListing->end(), stem);
            // Sorted names with the same beginning stand together. For the stem "btn" in bg.png,
            // btn.png, btn_over.png, close.png the range holds the second and third name.
            m_lastStemLast = std::partition_point(m_lastStemFirst, m_lastStemListing->end(),
                [stem](const std::string& name) { return name.compare(0, stem.size(), stem) == 0; });
            const std::string_view own(resolved.c_str() + slash + 1, resolved.size() - slash - 1);
            // Nothing begins with the stem, or the picture itself is the one name that does. Then
            // no variant can be in the folder, whatever the rest is, and later calls need not even
            // build its name.
            m_lastStemAlone = m_lastStemFirst == m_lastStemLast
                || (std::next(m_lastStemFirst) == m_lastStemLast && *m_lastStemFirst == own);
        }
    }
    // An empty rest means the file itself, and a rest with a slash leads into another folder. The
    // listing decides neither, so the caller asks FileExists.
    if (!m_lastStemListing || rest.empty() || rest.find('/') != std::string::npos)
        return false;
    if (m_lastStemAlone)
        return true;
    // Puts the name together from the stem, the rest and the extension: "btn", "_over" and ".png".
    m_variantName.assign(resolved, m_lastStemStart, m_lastStemEnd - m_lastStemStart);
    m_variantName += rest;
    m_variantName.append(resolved, m_lastStemEnd, std::string::npos);
    return !HoldsName(m_lastStemFirst, m_lastStemLast, m_variantName);
}

// folderLength covers the final slash, which the folder's key must have. A null answer is
// remembered like a listing, so an unlistable folder is not looked up again for each name.
const CSkinParser::FolderListing* CSkinParser::ListingOf(const char* path, size_t folderLength)
{
    // The searches of one element ask about one folder in a row.
    if (!m_lastFolderKnown || m_lastFolder.compare(0, std::string::npos, path, folderLength) != 0) {
        m_lastFolder.assign(path, folderLength);
        m_lastFolderNames = FolderNames(m_lastFolder);
        m_lastFolderKnown = true;
    }
    return m_lastFolderNames;
}

namespace {
// The names of a folder that does not exist.
const std::vector<std::string> kNoNames;
// How many folders up a path is looked at for one its listed parent lacks.
const int kAncestorSteps = 16;

bool IsDotName(const char* name, size_t length)
{
    return (length == 1 && name[0] == '.') || (length == 2 && name[0] == '.' && name[1] == '.');
}
} // namespace

// Tells whether a listing already known proves that the folder, or one above it, does not exist.
// For "skins/a/b/" it looks for "b" in the names of "skins/a/", then for "a" in those of "skins/".
// It reads no folder from disk itself.
bool CSkinParser::MissingUnderListedFolder(const std::string& folder)
{
    // folder ends with "/": each step looks at one more folder up and the name below it.
    size_t end = folder.size() - 1;
    for (int step = 0; step < kAncestorSteps && end > 0; ++step) {
        const size_t slash = folder.rfind('/', end - 1);
        if (slash == std::string::npos)
            return false;
        m_ancestorKey.assign(folder, 0, slash + 1);
        auto listed = m_folderListings.find(m_ancestorKey);
        // An entry without names stands for a folder that could not be listed. It proves nothing,
        // and the search goes one folder up.
        if (listed != m_folderListings.end() && listed->second) {
            const char* name = folder.c_str() + slash + 1;
            const size_t length = end - slash - 1;
            // Empty names, as between two slashes, and "." or ".." lead somewhere even if no
            // listing holds them, so their absence proves nothing.
            if (length > 0 && !IsDotName(name, length)
                && !HoldsName(listed->second->begin(), listed->second->end(), std::string_view(name, length)))
                return true;
        }
        end = slash;
    }
    return false;
}

// Asks for no more names than the total allowance still holds. With 100 allowed per folder and 250
// in all, after 180 names the next folder may have 70. On failure nothing is stored; FolderNames
// decides what to remember.
const CSkinParser::FolderListing* CSkinParser::ListFolder(const std::string& folder)
{
    FolderListing names;
    if (!System::ListFolder(folder.c_str(), std::min(kListedNameLimit, kListedNameBudget - m_listedNameCount), names))
        return nullptr;
    m_listedNameCount += names.size();
    // The lookups by binary search and the stem ranges of LacksVariant need the names in order.
    std::sort(names.begin(), names.end());
    auto& listing = m_folderListings[folder];
    listing = std::move(names);
    return &*listing;
}

// Has three kinds of answer: the names, an empty list when the folder is known not to exist, and
// null when nothing is known and the disk must be asked for each file.
const CSkinParser::FolderListing* CSkinParser::FolderNames(const std::string& folder)
{
    auto listed = m_folderListings.find(folder);
    if (listed != m_folderListings.end())
        return listed->second ? &*listed->second : nullptr;
    if (MissingUnderListedFolder(folder))
        return &kNoNames;
    if (m_folderListings.size() >= kListedFolderLimit)
        return nullptr;
    if (const FolderListing* names = ListFolder(folder))
        return names;
    // Not there (or not a folder): the nearest folder up that can be listed tells so, and
    // then answers for the other names beside this one too.
    size_t end = System::FileExists(folder.c_str()) ? 0 : folder.size() - 1;
    // For a missing "skins/a/b/" this tries "skins/a/" and then "skins/", and ends at the first
    // one that is listed or has an entry already. The "+ 1" leaves room for the folder's own entry
    // below. A folder that exists gives an end of 0, and the walk is left out.
    for (int step = 0; step < kAncestorSteps && end > 0 && m_folderListings.size() + 1 < kListedFolderLimit; ++step) {
        const size_t slash = folder.rfind('/', end - 1);
        if (slash == std::string::npos)
            break;
        const std::string above(folder, 0, slash + 1);
        if (m_folderListings.count(above) || ListFolder(above))
            break;
        end = slash;
    }
    // Asked once more, since the walk may have added the listing that proves the folder missing.
    if (MissingUnderListedFolder(folder))
        return &kNoNames;
    // Remembers that the folder cannot be listed, so it is not tried again until ForgetListings.
    if (m_folderListings.size() < kListedFolderLimit)
        m_folderListings.emplace(folder, std::nullopt);
    return nullptr;
}

// BeginParse drops only the listings, so the answers per file outlast a parse. After files have
// come or gone, this is the call that makes the parser ask for them again.
void CSkinParser::ClearFileExistsCache()
{
    m_fileExistsCache.clear();
    ForgetListings();
}

// The last folder's names and the iterators of the last stem point into the listings, so they must
// be forgotten together with them.
void CSkinParser::ForgetListings()
{
    m_folderListings.clear();
    m_listedNameCount = 0;
    m_lastFolderKnown = false;
    m_lastFolderNames = nullptr;
    ForgetResolved();
}

// Everything here was worked out with the current skin directory or points into m_searches,
// m_lastFamily for one. Clearing a part of it would leave answers for another directory or a
// dangling pointer.
void CSkinParser::ForgetResolved()
{
    m_searches.clear();
    m_rememberedCount = 0;
    m_rememberedBytes = 0;
    m_lastFamilyKnown = false;
    m_lastFamily = nullptr;
    m_lastValueKnown = false;
    m_lastStemKnown = false;
}

// Use this instead of setting m_skinDirectory directly: remembered paths and searches were
// resolved against the old directory and have to go with it.
void CSkinParser::SetSkinDirectory(char* text)
{
    m_skinDirectory.SetAttached(text);
    ForgetResolved();
}

// Returns a reference to one of two member buffers, which holds until the next call. With the skin
// directory "skins", the value "btn.png" and the rest "_over" give "skins/btn_over.png". The last
// value is remembered because a search tries many rests on one value.
const std::string& CSkinParser::ResolvedPath(const char* value, const char* rest)
{
    if (!m_lastValueKnown || m_lastValue != value) {
        std::unique_ptr<char[]> resolved(Containers::CNamedAttributes::ResolvePath(value, m_skinDirectory.GetString()));
        m_lastResolved.assign(resolved.get());
        m_lastValue.assign(value);
        m_lastValueKnown = true;
        m_lastStemKnown = false;
    }
    // The rest goes before the last "." of the whole path, or nowhere without one.
    const size_t dot = m_lastResolved.rfind('.');
    // The last dot may stand in a folder's name: in "skins.v2/btn" the rest goes before ".v2".
    // LacksVariant finds no stem in such a path and leaves the answer to the disk.
    if (!rest || !*rest || dot == std::string::npos)
        return m_lastResolved;
    m_resolvedPath.assign(m_lastResolved, 0, dot);
    m_resolvedPath += rest;
    m_resolvedPath.append(m_lastResolved, dot, std::string::npos);
    return m_resolvedPath;
}

namespace {
// Appends text with its length first, so that no two lists of texts give one key.
void AppendKeyText(std::string& key, const char* text)
{
    // Without the lengths "ab", "c" and "a", "bc" would give one key. A null text counts as an
    // empty one.
    const size_t length = text ? std::strlen(text) : 0;
    key.append(reinterpret_cast<const char*>(&length), sizeof length);
    if (length)
        key.append(text, length);
}

// Sets joined to parts[first .. last - 1] without separators.
void JoinParts(std::string& joined, const CSkinParser::NameParts& parts, size_t first, size_t last)
{
    // Null parts are passed over, and a last beyond the end of parts is cut to its size.
    joined.clear();
    for (size_t i = first; i < last && i < parts.size(); ++i) {
        if (parts[i])
            joined += parts[i];
    }
}
} // namespace

// Remembers searches at two levels. The family key holds the attributes whose names begin with the
// first part; below it stand the single searches, told apart by their parts and suffixes. An
// element with the same attributes then gets its answers without asking the disk. A path that is
// found comes back as a copy of its own, so the caller can keep it.
char* CSkinParser::RememberedSearch(
    const Containers::IConstNamedAttributes& attributes, const NameParts& parts, const NameParts* suffixes)
{
    // Without the plain attribute the search mostly reads absent names, which costs less
    // than walking the attributes for a key.
    if (parts.empty() || !parts[0] || !attributes.GetAttribute(parts[0]))
        return suffixes ? SearchFileWithSuffix(attributes, parts, *suffixes) : SearchFile(attributes, parts);
    // Every name the search reads starts with the first part: those attributes decide its answer.
    const char* first = parts[0];
    const size_t firstLength = std::strlen(first);
    std::string& family = m_familyKey;
    family.clear();
    AppendKeyText(family, first);
    bool plainOnly = true;
    Containers::CNamedAttributes::ForEach(
        attributes, [&family, &plainOnly, first, firstLength](const char* name, const char* value) {
            // Takes in more names than needed, "images" for "image" say. That costs at most a
            // missed reuse, not a wrong answer.
            if (name && std::strncmp(name, first, firstLength) == 0) {
                AppendKeyText(family, name);
                AppendKeyText(family, value);
                plainOnly = plainOnly && name[firstLength] == '\0';
            }
        });
    std::string& key = m_searchKey;
    // The letter and the number of parts keep apart searches whose texts are the same in a row:
    // parts a, b with suffix c, and part a with suffixes b, c.
    key.assign(suffixes ? "S" : "P");
    const size_t partCount = parts.size();
    key.append(reinterpret_cast<const char*>(&partCount), sizeof partCount);
    for (const char* part : parts)
        AppendKeyText(key, part);
    if (suffixes)
        for (const char* suffix : *suffixes)
            AppendKeyText(key, suffix);
    // The searches of one element look up its family once, not once each.
    if (!m_lastFamilyKnown || m_lastFamilyKey != family) {
        auto found = m_searches.find(family);
        m_lastFamily = found != m_searches.end() ? &found->second : nullptr;
        m_lastFamilyKey = family;
        m_lastFamilyKnown = true;
    }
    // A remembered search without a path is an answer too: nothing was found then, and null is
    // returned without searching again.
    if (m_lastFamily)
        for (const SRememberedSearch& remembered : *m_lastFamily)
            if (remembered.key == key)
                return remembered.path ? Core::CopyText(remembered.path->c_str()) : nullptr;
    // Holds for these attributes alone, so it is set just around the search and taken back after
    // it.
    m_plainOnly = plainOnly;
    char* path = suffixes ? SearchFileWithSuffix(attributes, parts, *suffixes) : SearchFile(attributes, parts);
    m_plainOnly = false;
    const size_t bytes = key.size() + (path ? std::strlen(path) : 0) + (m_lastFamily ? 0 : m_lastFamilyKey.size());
    // An answer that no longer fits is returned but not remembered. With 1000 bytes allowed and
    // 900 used, one of 120 bytes is left out. The subtraction cannot wrap, as the sum in use stays
    // within the limit.
    if (m_rememberedCount < kRememberedLimit && bytes <= kRememberedBytes - m_rememberedBytes) {
        if (!m_lastFamily)
            m_lastFamily = &m_searches[m_lastFamilyKey];
        m_lastFamily->push_back({key, path ? std::optional<std::string>(path) : std::nullopt});
        ++m_rememberedCount;
        m_rememberedBytes += bytes;
    }
    return path;
}

// Joins all parts into one attribute name and resolves its value. Whether the file exists is not
// asked.
char* CSkinParser::GetFileAttribute(const Containers::IConstNamedAttributes& attributes, const NameParts& parts)
{
    JoinParts(m_partsName, parts, 0, parts.size());
    const char* value = attributes.GetAttribute(m_partsName.c_str());
    return value ? Core::CopyText(ResolvedPath(value, nullptr).c_str()) : nullptr;
}

// Tries the longest attribute name first and moves the parts left over into the file name. For
// "image", "_over", "_left" it asks for image_over_left as it stands, then for image_over with
// "_left" in its file name, then for image with "_over_left". The first file that exists is taken.
char* CSkinParser::FindExistingFileAttribute(
    const Containers::IConstNamedAttributes& attributes, const NameParts& parts)
{
    // With no attribute but the plain one, a name longer than it is not there.
    size_t longer = 1;
    // Finds the first part after the plain name that adds any text. Names that reach it are longer
    // than the plain one and are skipped below; empty and null parts before it do not make the
    // name longer.
    while (m_plainOnly && longer < parts.size() && (!parts[longer] || !*parts[longer]))
        ++longer;
    for (size_t n = parts.size(); n-- > 0;) {
        if (m_plainOnly && n >= longer)
            continue;
        JoinParts(m_partsName, parts, 0, n + 1);
        const char* value = attributes.GetAttribute(m_partsName.c_str());
        if (!value)
            continue;
        JoinParts(m_partsRest, parts, n + 1, parts.size());
        if (LacksVariant(value, m_partsRest))
            continue;
        const std::string& path = ResolvedPath(value, m_partsRest.c_str());
        if (FileExists(path.c_str()))
            return Core::CopyText(path.c_str());
    }
    return nullptr;
}

char* CSkinParser::FindFileAttribute(const Containers::IConstNamedAttributes& attributes, const NameParts& parts)
{
    return RememberedSearch(attributes, parts, nullptr);
}

char* CSkinParser::FindFileAttributeWithSuffix(
    const Containers::IConstNamedAttributes& attributes, const NameParts& parts, const NameParts& suffixes)
{
    return RememberedSearch(attributes, parts, &suffixes);
}

// Falls back from the most special picture to the plain one by dropping parts from the end:
// "image", "_over", "_left", then "image", "_over", then "image".
char* CSkinParser::SearchFile(const Containers::IConstNamedAttributes& attributes, const NameParts& parts)
{
    // An attribute written out in full wins at once, whether its file exists or not. From here on
    // a derived name counts only with an existing file.
    if (char* direct = GetFileAttribute(attributes, parts))
        return direct;
    NameParts& candidate = m_searchParts;
    for (size_t k = parts.size(); k > 0; --k) {
        candidate.assign(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(k));
        if (char* found = FindExistingFileAttribute(attributes, candidate))
            return found;
    }
    return nullptr;
}

// Drops leading suffixes first and then parts from the end, but keeps the last suffix throughout.
// Parts image, _over with suffixes _a, _b give image_over_a_b, image_over_b, image_a_b and
// image_b. With no suffixes at all, only the attribute written in full is looked at.
char* CSkinParser::SearchFileWithSuffix(
    const Containers::IConstNamedAttributes& attributes, const NameParts& parts, const NameParts& suffixes)
{
    NameParts& candidate = m_searchParts;
    candidate.assign(parts.begin(), parts.end());
    candidate.insert(candidate.end(), suffixes.begin(), suffixes.end());
    if (char* direct = GetFileAttribute(attributes, candidate))
        return direct;
    for (size_t p = parts.size(); p > 0; --p) {
        for (size_t i = 0; i < suffixes.size(); ++i) {
            candidate.assign(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(p));
            candidate.insert(candidate.end(), suffixes.begin() + static_cast<std::ptrdiff_t>(i), suffixes.end());
            if (char* found = FindExistingFileAttribute(attributes, candidate))
                return found;
        }
    }
    return nullptr;
}

// Unlike the searches it does not ask whether the file exists. The attribute with the suffix in
// its name is taken as written; otherwise fileSuffix goes into the file name of the plain one.
// Without an attributeSuffix the plain attribute already answers at the first step, and fileSuffix
// is not used.
char* CSkinParser::GetFileAttributeWithSuffix(const Containers::IConstNamedAttributes& attributes, const char* name,
    const char* attributeSuffix, const char* fileSuffix)
{
    if (!name)
        return nullptr;
    std::string withSuffix(name);
    if (attributeSuffix)
        withSuffix += attributeSuffix;
    if (const char* direct = attributes.GetAttribute(withSuffix.c_str()))
        return Core::CopyText(ResolvedPath(direct, nullptr).c_str());
    const char* value = attributes.GetAttribute(name);
    return value ? Core::CopyText(ResolvedPath(value, fileSuffix).c_str()) : nullptr;
}

// Reads a plain number directly and anything else as a formula: "12" ends at strtol, while "3*4"
// leaves "*4" over and is compiled. On false, out is unchanged and the caller must set a value of
// its own.
bool CSkinParser::GetIntegerAttribute(const char* name, const Containers::IConstNamedAttributes& attributes, int& out)
{
    const char* value = attributes.GetAttribute(name);
    // A missing attribute is read like an empty one. strtol makes 0 of it with nothing left over,
    // so it counts as a valid 0.
    const char* text = value ? value : "";
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    if (end && *end == '\0') {
        // Out-of-range numbers saturate instead of wrapping.
        out = number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : static_cast<int>(number);
        return true;
    }
    // The budget logs its own error when it runs out.
    if (!m_budget.AdmitFormula(text))
        return false;
    std::unique_ptr<Math::IConstant> constant(CompileConstantFormula(text));
    if (constant) {
        const float result = constant->GetValue();
        // Finite values saturate too; a division by zero or NaN has no value.
        if (std::isfinite(result)) {
            // The cast cuts towards zero, 7.9 to 7 and -7.9 to -7. As a float the upper bound is
            // 2147483648, the first value an int cannot hold, hence ">=".
            out = result >= 2147483647.0f ? INT_MAX : result <= -2147483648.0f ? INT_MIN : static_cast<int>(result);
            return true;
        }
    }
    LogInvalidFormula(text, constant ? "its value is not a finite number" : nullptr);
    return false;
}

void CSkinParser::LogInvalidFormula(const char* text, const char* reason)
{
    Core::CCharString line;
    Core::IntegerToText(GetCurrentLine(), line, true);
    Core::CCharString message("Line ");
    message.Append(line);
    message.Append(":'");
    message.Append(text);
    message.Append("' is an invalid formula.");
    LogMessage(Core::IMessageLog::kError, message.GetString());
    LogFormulaError(m_log, reason);
}

void CSkinParser::LogRepeatCountPastLimit(const char* text, bool above)
{
    const std::string message = "Line " + std::to_string(GetCurrentLine()) + ": the REPEAT count '" + (text ? text : "")
        + (above ? "' exceeds the limit of " : "' is below the limit of -") + std::to_string(CParseBudget::kMaxElements)
        + "; it counts as 0.";
    LogMessage(Core::IMessageLog::kError, message.c_str());
}

// The line of the event being handled, not that of the locator. It is therefore right in a replay
// too, where no reader stands behind the elements.
int CSkinParser::GetCurrentLine() const
{
    return m_line;
}

long long CSkinParser::GetReaderLine() const
{
    return m_locator ? static_cast<long long>(m_locator->getLineNumber()) : 0;
}

void CSkinParser::FloatToText(float value, Core::CCharString& out)
{
    std::ostringstream stream;
    // The text goes into a variable and from there into attributes and formulas, so it needs a
    // decimal point whatever the program's locale is.
    stream.imbue(std::locale::classic());
    // Eleven digits show more than a float holds: 0.1 comes out as 0.10000000149.
    stream.precision(11);
    stream << static_cast<double>(value);
    out = stream.str().c_str();
}

// A missing file attribute becomes an empty path, which ParseFile reports as a file that does not
// exist.
bool CSkinParser::OnInclude(const Containers::IConstNamedAttributes& attributes)
{
    std::unique_ptr<char[]> path(
        Containers::CNamedAttributes::GetPathAttribute(attributes, "file", m_skinDirectory.GetString()));
    return ParseFile(path ? path.get() : "");
}

bool CSkinParser::OnIncludeOnce(const Containers::IConstNamedAttributes& attributes)
{
    std::unique_ptr<char[]> path(
        Containers::CNamedAttributes::GetPathAttribute(attributes, "file", m_skinDirectory.GetString()));
    const char* resolved = path ? path.get() : "";
    // Entered before the file is parsed, so one that fails is not tried again either. INCLUDE does
    // not enter its files here, so one it has read does not count as included.
    if (!m_includedFiles.insert(resolved).second)
        return true;
    return ParseFile(resolved);
}

// Switches the mode and nothing more. The children are taken by HandleElement, while the end tag
// of DEFINE itself is dispatched and reaches OnDefineEnd.
bool CSkinParser::OnDefineStart(const Containers::IConstNamedAttributes&)
{
    m_defineMode = true;
    return true;
}

bool CSkinParser::OnDefineEnd()
{
    m_defineMode = false;
    return true;
}

bool CSkinParser::OnUndefineStart(const Containers::IConstNamedAttributes&)
{
    m_undefineMode = true;
    return true;
}

bool CSkinParser::OnUndefineEnd()
{
    m_undefineMode = false;
    return true;
}

bool CSkinParser::OnTemplateStart(const Containers::IConstNamedAttributes& attributes)
{
    // Set even if BeginDefinition refuses the template, so that its body goes to the template
    // parser and is not dispatched as live elements.
    m_templateMode = true;
    return m_templateParser.BeginDefinition(attributes);
}

bool CSkinParser::OnTemplateEnd()
{
    const bool result = m_templateParser.EndDefinition();
    m_templateMode = false;
    return result;
}

bool CSkinParser::OnVariable(const Containers::IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    if (!id || !*id) {
        LogMessage(Core::IMessageLog::kError, "mandatory id for VARIABLE attribute empty or missing");
        return false;
    }
    // override="true" silences the warning and does nothing else; the new value replaces the old
    // one in both cases.
    if (m_variables.GetAttribute(id)
        && !Containers::CNamedAttributes::AttributeEquals(attributes, "override", "true")) {
        Core::CCharString text(id);
        text.Append(" variable already in use. New definition will overwrite previous one.");
        LogMessage(Core::IMessageLog::kWarning, text.GetString());
    }
    // A formula takes precedence over a value attribute, which is not looked at then.
    const char* formula = attributes.GetAttribute("formula");
    if (!formula) {
        m_variables.SetAttribute(id, attributes.GetAttribute("value"));
        return true;
    }
    if (!m_budget.AdmitFormula(formula))
        return false;
    std::unique_ptr<Math::IConstant> constant(CompileConstantFormula(formula));
    if (!constant) {
        Core::CCharString text(id);
        text.Append(":'");
        text.Append(formula);
        text.Append("' is an invalid formula.");
        LogMessage(Core::IMessageLog::kError, text.GetString());
        LogFormulaError(m_log);
        return false;
    }
    const float value = constant->GetValue();
    constant.reset();
    // A result of 8.0 is stored as "8" and 2.5 as "2.5". Whole results can therefore stand where a
    // plain integer is read, such as the count of a REPEAT.
    Core::CCharString text;
    // Whole values inside the int range print as integers; others (huge, NaN) as floats.
    if (std::trunc(value) == value && std::fabs(value) < 2147483648.0f)
        Core::IntegerToText(static_cast<int>(value), text, true);
    else
        FloatToText(value, text);
    m_variables.SetAttribute(id, text.GetString());
    return true;
}

bool CSkinParser::OnLocalVariable(const Containers::IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    // Asked before OnVariable sets the name. Only a name that is new here is removed at the end of
    // its scope; one that existed before keeps its new value.
    const bool existed = id && m_variables.GetAttribute(id);
    const bool result = OnVariable(attributes);
    if (!existed && id && *id)
        m_localVariables.emplace_back(Core::CCharString(id), m_elementDepth - 1);
    return result;
}

// An invalid count or start makes the result false, but the recording begins all the same. The
// body must be taken in as recorded, or its elements would be dispatched once on their own.
bool CSkinParser::OnRepeatStart(const Containers::IConstNamedAttributes& attributes)
{
    bool result = true;
    if (!GetIntegerAttribute("count", attributes, m_repeatCount)) {
        m_repeatCount = 0;
        result = false;
    } else if (m_repeatCount > CParseBudget::kMaxElements || m_repeatCount < -CParseBudget::kMaxElements) {
        // More iterations than a whole parse may produce elements (saturated
        // numbers among them): refused like a formula without a value.
        LogRepeatCountPastLimit(attributes.GetAttribute("count"), m_repeatCount > 0);
        m_repeatCount = 0;
        result = false;
    }
    if (!GetIntegerAttribute("start", attributes, m_repeatStart)) {
        m_repeatStart = 0;
        result = false;
    }
    const char* indexList = attributes.GetAttribute("index_list");
    m_repeatIndexList = indexList;
    if (indexList && attributes.GetAttribute("count"))
        LogMessage(Core::IMessageLog::kWarning, "REPEAT: index_list attribute overrides count attribute");
    // From here HandleElement sends the children to the recorder. The end tag of this REPEAT was
    // noted as handled, so it still comes to OnRepeatEnd.
    m_repeatRecording = true;
    Containers::CNamedAttributes definition;
    definition.SetAttribute("id", "RepeatTemplate");
    m_repeatRecorder.BeginDefinition(definition);
    const char* indexName = attributes.GetAttribute("index_name");
    m_repeatIndexName = indexName ? indexName : "index";
    return result;
}

// Replays the recorded body once per index. Recording is switched off first, so that the replayed
// elements are dispatched and not recorded again.
bool CSkinParser::OnRepeatEnd()
{
    m_repeatRecorder.EndDefinition();
    m_repeatRecording = false;
    std::unique_ptr<IParsedTemplate> body(m_repeatRecorder.GetTemplates()->Detach("RepeatTemplate"));
    // Copied and then cleared before the replay: a REPEAT inside the body uses the same members
    // and the same recorder while this one is still running.
    const int count = m_repeatCount;
    const int start = m_repeatStart;
    const Core::CCharString indexList(m_repeatIndexList);
    const Core::CCharString indexName(m_repeatIndexName);
    m_repeatRecorder.Clear();
    m_repeatCount = 0;
    m_repeatStart = 0;
    m_repeatIndexList.Clear();
    m_repeatIndexName.Clear();
    if (!body)
        return true;
    // Every iteration is a step of the parse, also one that produces nothing.
    bool admitted = true;
    auto iterate = [&](const char* index) {
        // Separates two ways of stopping: an iteration refused here makes the REPEAT fail, while a
        // budget found exhausted after an iteration merely ends the loop.
        admitted = m_budget.AdmitIteration();
        if (!admitted)
            return false;
        // As for a template, the body runs one level deeper, so variables local to it are gone
        // before the next iteration.
        ++m_elementDepth;
        Containers::CNamedAttributes parameters;
        parameters.SetAttribute(indexName.GetString(), index);
        std::unique_ptr<IParsedTemplateInstance> instance(body->CreateInstance(parameters, this));
        --m_elementDepth;
        PopLocalVariables();
        return !m_budget.IsExhausted();
    };
    if (indexList.GetLength() > 0) {
        // The list "a;b;c" gives three iterations with the index a, b and c. Count and start are
        // not used then.
        Core::CCharStringTokenizer tokens(indexList, ';');
        for (tokens.First(); !tokens.IsAtEnd() && iterate(tokens.GetToken().GetString()); tokens.Next()) {
        }
    } else {
        Core::CCharString index;
        // The index runs in 64 bits so that start + count never overflows.
        for (long long i = 0; i < count; ++i) {
            // With start 2147483647 and count 2 the indexes are 2147483647 and 2147483648. A count
            // of 0 or below gives no iteration.
            index = std::to_string(static_cast<long long>(start) + i).c_str();
            if (!iterate(index.GetString()))
                break;
        }
    }
    return admitted;
}

// Scripts are not run: one with a src is passed over with a warning, one without it makes the
// parse fail.
bool CSkinParser::OnScript(const Containers::IConstNamedAttributes& attributes)
{
    if (!attributes.GetAttribute("src")) {
        LogMessage(Core::IMessageLog::kError, "SCRIPT: missing mandatory src attribute.");
        return false;
    }
    LogMessage(Core::IMessageLog::kWarning, "SCRIPT: current engine does not supports scripts.");
    return true;
}

// An element without an end handler here, such as VARIABLE, still gets its level and local
// variables cleared by DispatchElementEnd.
void CSkinParser::RegisterReservedHandlers()
{
    typedef Core::TArgReturnCommand<CSkinParser, bool, const Containers::IConstNamedAttributes&> Start;
    typedef Core::TReturnCommand<CSkinParser, bool> End;
    RegisterStartElementHandler("INCLUDE", new Start(this, &CSkinParser::OnInclude));
    RegisterStartElementHandler("INCLUDE_ONCE", new Start(this, &CSkinParser::OnIncludeOnce));
    RegisterStartElementHandler("DEFINE", new Start(this, &CSkinParser::OnDefineStart));
    RegisterEndElementHandler("DEFINE", new End(this, &CSkinParser::OnDefineEnd));
    RegisterStartElementHandler("UNDEFINE", new Start(this, &CSkinParser::OnUndefineStart));
    RegisterEndElementHandler("UNDEFINE", new End(this, &CSkinParser::OnUndefineEnd));
    RegisterStartElementHandler("TEMPLATE", new Start(this, &CSkinParser::OnTemplateStart));
    RegisterEndElementHandler("TEMPLATE", new End(this, &CSkinParser::OnTemplateEnd));
    RegisterStartElementHandler("VARIABLE", new Start(this, &CSkinParser::OnVariable));
    RegisterStartElementHandler("LOCAL_VARIABLE", new Start(this, &CSkinParser::OnLocalVariable));
    RegisterStartElementHandler("REPEAT", new Start(this, &CSkinParser::OnRepeatStart));
    RegisterEndElementHandler("REPEAT", new End(this, &CSkinParser::OnRepeatEnd));
    RegisterStartElementHandler("SCRIPT", new Start(this, &CSkinParser::OnScript));
}

bool CSkinParser::AcquireXerces()
{
    if (CXercesLibrary::Acquire())
        return true;
    LogMessage(Core::IMessageLog::kError, "Unknown internal error");
    return false;
}

void CSkinParser::BeginParse()
{
    // Files may have come since the last parse: a listing answers for one parse at most.
    ForgetListings();
    ResetParseState();
    // Not part of ResetParseState, because EndParse calls that too and would turn the flag of a
    // failed parse back to true.
    m_success = true;
}

void CSkinParser::EndParse()
{
    // A file that ended inside recorded content (a malformed one) never closed
    // its recorder: left open, it would swallow every later parse.
    m_contentRecorder.reset();
    m_recorderUserData = nullptr;
    ResetParseState();
    SetSkinDirectory(nullptr);
}

// Runs before and after each parse, so nothing carries over even from one that broke off.
// m_openElements is not cleared here: ParseFile has cut it back already, which matters as its
// instances point into the templates cleared below.
void CSkinParser::ResetParseState()
{
    m_localVariables.clear();
    m_openFiles.clear();
    m_defineParser.ClearDefinitions();
    m_templateParser.Clear();
    m_repeatRecorder.Clear();
    m_repeatCount = 0;
    m_repeatStart = 0;
    m_repeatIndexName.Clear();
    m_repeatIndexList.Clear();
    m_repeatRecording = false;
    m_variables.Clear();
    m_includedFiles.clear();
    m_rootElementSeen = false;
    m_defineMode = false;
    m_undefineMode = false;
    m_templateMode = false;
    m_elementDepth = 0;
    m_droppedDepth = 0;
    m_budget.Reset();
}

// Removes the variables whose level has ended. A variable set inside an element of level 4 is
// noted with 4: when its own tag ends, the level is 4 again and it stays; when the element around
// it ends, the level is 3 and it goes. Levels rise towards the back of the list, so looking at the
// last entry is enough.
void CSkinParser::PopLocalVariables()
{
    while (!m_localVariables.empty() && m_localVariables.back().second > m_elementDepth) {
        m_variables.RemoveAttribute(m_localVariables.back().first.GetString());
        m_localVariables.pop_back();
    }
}

void CSkinParser::LogMessage(int severity, const char* text)
{
    // The parser may have been constructed without a log; messages are then dropped.
    if (m_log)
        m_log->AddMessage(severity, text, 0);
}

void CSkinParser::LogReaderMessage(int severity, const char* prefix, long long line, const char* message)
{
    Core::CCharString text(prefix);
    Core::CCharString number;
    number.Format("%lld: ", line);
    text.Append(number);
    text.Append(message);
    text.Append(" (");
    System::CFilePath file(m_currentFile.GetString());
    if (m_skinDirectory.GetLength() > 0)
        file.MakeRelativeTo(m_skinDirectory.GetString());
    text.Append(file.GetString());
    text.Append(")");
    LogMessage(severity, text.GetString());
}

} // namespace SkinEngine
} // namespace Morvik
