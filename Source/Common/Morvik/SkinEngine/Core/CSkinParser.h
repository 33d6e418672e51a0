#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CDefineParser.h"
#include "Source/Common/Morvik/SkinEngine/Core/CParseBudget.h"
#include "Source/Common/Morvik/SkinEngine/Core/CSkinFileReading.h"
#include "Source/Common/Morvik/SkinEngine/Core/CTemplateParser.h"
#include "Source/Common/Morvik/SkinEngine/Core/IParsedTemplateInstance.h"
#include "Source/Common/Morvik/SkinEngine/Core/IParserElementHandler.h"
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/core/IMessageLog.h"
#include "framework/foundation/core/TIArgReturnCommand.h"
#include "framework/foundation/core/TIReturnCommand.h"
#include "framework/foundation/serialization/ISerializable.h"

#include <xercesc/sax2/DefaultHandler.hpp>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class SAX2XMLReader;
class Locator;
XERCES_CPP_NAMESPACE_END

namespace Morvik {
namespace SkinEngine {

// Reads skin and model files through a SAX reader and dispatches every element
// to the handler registered under its name, after running the macro layer
// (variables, includes, repeats, definitions and templates).
class CSkinParser : public xercesc::DefaultHandler, public virtual IParserElementHandler
{
public:
    // The start handler of an element: takes its attributes, answers success.
    typedef Core::TIArgReturnCommand<bool, const Containers::IConstNamedAttributes&> StartHandler;
    // The end handler of an element: answers success.
    typedef Core::TIReturnCommand<bool> EndHandler;
    // Name parts of a file attribute, joined without separators.
    typedef std::vector<const char*> NameParts;

    // The serialisable view of the skin directory and of the current file.
    class CPublicState : public virtual Serialization::ISerializable
    {
    public:
        // A view of parser.
        explicit CPublicState(CSkinParser& parser);
        // Writes "rootFilePath" and "currentFile".
        bool Serialize(Serialization::IWriteDataStream& stream) const override;
        // Reads "rootFilePath" and "currentFile" into the parser.
        bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    private:
        CSkinParser& m_parser;
    };

    // A parser reporting to log (not owned), with the reserved elements registered.
    explicit CSkinParser(Core::IMessageLog* log);
    ~CSkinParser() override;
    CSkinParser(const CSkinParser&) = delete;
    CSkinParser& operator=(const CSkinParser&) = delete;

    // Text content is ignored.
    void characters(const XMLCh* const chars, const XMLSize_t length) override;
    // The reader's element end.
    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
    // Nothing.
    void resetDocument() override;
    // Keeps the locator for line numbers.
    void setDocumentLocator(const xercesc::Locator* const locator) override;
    // The reader's element start.
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
        const xercesc::Attributes& attrs) override;
    // A recoverable XML error.
    void error(const xercesc::SAXParseException& exc) override;
    // A fatal XML error: the file stops being read.
    void fatalError(const xercesc::SAXParseException& exc) override;
    // An XML warning.
    void warning(const xercesc::SAXParseException& exc) override;
    // Nothing.
    void resetErrors() override;
    // Refuses every external entity and DTD: nothing outside the parsed files is read.
    xercesc::InputSource* resolveEntity(const XMLCh* const publicId, const XMLCh* const systemId) override;
    // Keeps the replacement text of an internal entity for the size check.
    void internalEntityDecl(const XMLCh* const name, const XMLCh* const value) override;
    // Counts an attribute declared of an element: the file stops past the attributes an element may have.
    void attributeDecl(const XMLCh* const element, const XMLCh* const attribute, const XMLCh* const type,
        const XMLCh* const mode, const XMLCh* const value) override;
    // Stops the file when an internal entity expands too far (CParseBudget::kMaxEntityLength).
    void endDTD() override;

    // The element dispatch.
    bool HandleElement(const char* name, Containers::INamedAttributes& attributes) override;
    // The element end dispatch.
    bool HandleElementEnd(const char* name) override;

    // Registers (replacing) the start handler of name; the parser owns it. False for a null name or command.
    bool RegisterStartElementHandler(const char* name, StartHandler* command);
    // Registers (replacing) the end handler of name; the parser owns it. False for a null name or command.
    bool RegisterEndElementHandler(const char* name, EndHandler* command);
    // Removes and destroys the start handler of name.
    void UnregisterStartElementHandler(const char* name);
    // Removes and destroys the end handler of name.
    void UnregisterEndElementHandler(const char* name);
    // Destroys every handler, the reserved ones included.
    void ClearElementHandlers();
    // Destroys every handler and registers the reserved ones again.
    void ResetElementHandlers();
    // The root element required of the following parses; empty means none.
    void SetRootElementName(const char* name);
    // Reads a whole skin or model file; true when everything succeeded (a stopped parse did not).
    bool Parse(const char* path);
    // Whether the last parse ended early because the host asked its session to end (the stop check its
    // budget was given): it failed without an error of the skin's.
    bool WasStopped() const { return m_stopped; }
    // Reads one file inside a running parse (INCLUDE).
    bool ParseFile(const char* path);

    // What the following parses do with what the reader reports of a file: read every file (the default);
    // also keep the reading of each file read whole; or replay a kept reading instead of reading its file
    // again, so that the parses of one load read the same skin: a file replaced or deleted since is replayed
    // as it was read, and only a file no kept reading holds is read.
    enum class EReadings
    {
        kRead,
        kKeep,
        kReplay,
    };
    // Sets what the following parses do with readings: kKeep and kRead forget the kept ones.
    void SetReadings(EReadings readings);
    // How many files' readings are kept.
    size_t GetKeptReadingCount() const { return m_keptReadings.size(); }
    // The name of the last element the reader reported ("" when none).
    const char* GetCurrentElementName() const;
    // Opens the content recorder: the following elements are recorded, not handled.
    void StartRecording(void* userData);
    // Closes the recorder and hands over the recorded content (owned), or null.
    IParsedTemplate* StopRecording(void** userData);
    // Cached existence test of a regular file. A name missing from its folder's listing
    // (taken once a load) or inside a folder that does not exist is answered without
    // asking the file system, and not cached.
    bool FileExists(const char* path);
    // Forgets every cached existence answer and file search: a skin load sees each file
    // as it was when the load began looking.
    void ClearFileExistsCache();
    // How many file searches are remembered at most (the ones past it are not): a skin
    // naming a different picture in every element keeps a bounded memory.
    // A picture knob makes fifteen searches (five states, each with its mask and mouse
    // mask), so this holds the searches of 4,000 different pictures.
    static constexpr size_t kRememberedLimit = Limits::kSkinRememberedSearches;
    // How many bytes of names and paths the remembered searches hold at most: long picture
    // names fill it before the count does.
    static constexpr size_t kRememberedBytes = Limits::kSkinRememberedSearchBytes;
    // How many existence answers are cached at most; the paths past it are asked of the
    // file system each time.
    static constexpr size_t kExistenceAnswerLimit = Limits::kSkinExistenceAnswers;
    // How many folders a load lists, how many names a listed folder may hold, and how many
    // its listings hold together; the files of the others are asked of the file system one
    // by one.
    static constexpr size_t kListedFolderLimit = Limits::kSkinListedFolders;
    static constexpr size_t kListedNameLimit = Limits::kSkinListedFolderNames;
    static constexpr size_t kListedNameBudget = Limits::kSkinListedNames;
    // How many file searches are remembered now.
    size_t GetRememberedFileCount() const { return m_rememberedCount; }
    // How many bytes the remembered searches hold now.
    size_t GetRememberedBytes() const { return m_rememberedBytes; }
    // How many existence answers are cached now.
    size_t GetExistenceAnswerCount() const { return m_fileExistsCache.size(); }
    // How many folders are listed now, and how many names they hold together.
    size_t GetListedFolderCount() const { return m_folderListings.size(); }
    size_t GetListedNameCount() const { return m_listedNameCount; }

    // The attribute named by the parts, resolved against the skin directory
    // (new[] text the caller frees), or null. No existence test.
    char* GetFileAttribute(const Containers::IConstNamedAttributes& attributes, const NameParts& parts);
    // The attribute file or the first existing derived file (see the search order), or null.
    char* FindFileAttribute(const Containers::IConstNamedAttributes& attributes, const NameParts& parts);
    // The attribute file with suffixes or the first existing derived file, or null.
    char* FindFileAttributeWithSuffix(
        const Containers::IConstNamedAttributes& attributes, const NameParts& parts, const NameParts& suffixes);
    // name + attributeSuffix resolved; else name resolved with fileSuffix before
    // the extension; else null. Suffixes may be null.
    char* GetFileAttributeWithSuffix(const Containers::IConstNamedAttributes& attributes, const char* name,
        const char* attributeSuffix, const char* fileSuffix);
    // A decimal integer or constant formula attribute (missing or empty: 0);
    // false with an error logged when invalid.
    bool GetIntegerAttribute(const char* name, const Containers::IConstNamedAttributes& attributes, int& out);

    // The serialisable view of the skin directory and current file.
    CPublicState& GetPublicState() { return m_publicState; }
    // The folder of the file given to Parse, ending with "/" (empty outside a parse).
    const char* GetSkinDirectory() const { return m_skinDirectory.GetString(); }
    // The normalised path of the file being read.
    const char* GetCurrentFile() const { return m_currentFile.GetString(); }
    // The message log.
    Core::IMessageLog* GetMessageLog() const { return m_log; }
    // The line of the element read last (where its start or end tag ends), 0 before any.
    int GetCurrentLine() const;
    // The limits of the running parse.
    CParseBudget& GetBudget() { return m_budget; }

    // Formats a float with eleven significant digits in the "C" locale.
    static void FloatToText(float value, Core::CCharString& out);

private:
    // The names in a folder, sorted: the names that begin alike sit together.
    typedef std::vector<std::string> FolderListing;

    bool OnInclude(const Containers::IConstNamedAttributes& attributes);
    bool OnIncludeOnce(const Containers::IConstNamedAttributes& attributes);
    bool OnDefineStart(const Containers::IConstNamedAttributes& attributes);
    bool OnDefineEnd();
    bool OnUndefineStart(const Containers::IConstNamedAttributes& attributes);
    bool OnUndefineEnd();
    bool OnTemplateStart(const Containers::IConstNamedAttributes& attributes);
    bool OnTemplateEnd();
    bool OnVariable(const Containers::IConstNamedAttributes& attributes);
    bool OnLocalVariable(const Containers::IConstNamedAttributes& attributes);
    bool OnRepeatStart(const Containers::IConstNamedAttributes& attributes);
    bool OnRepeatEnd();
    bool OnScript(const Containers::IConstNamedAttributes& attributes);

    void RegisterReservedHandlers();
    void BeginParse();
    void EndParse();
    void ResetParseState();
    void PopLocalVariables();
    void LogMessage(int severity, const char* text);
    void LogInvalidFormula(const char* text, const char* reason);
    // A REPEAT count (as written) of more iterations either way than a parse may have elements.
    void LogRepeatCountPastLimit(const char* text, bool above);
    void LogReaderMessage(int severity, const char* prefix, long long line, const char* message);
    // What an element's start did, which its end undoes and nothing else: the names and templates
    // defined meanwhile change nothing of it.
    enum class EOpened : unsigned char
    {
        // Refused by the root check: nothing to undo.
        kNothing,
        // Recorded into a REPEAT body, a template or recorded content.
        kRepeatRecorded,
        kTemplateRecorded,
        kContentRecorded,
        // A child of DEFINE or UNDEFINE.
        kDefinition,
        // Handed to its handler (or skipped as unknown) under the name it resolved to.
        kHandled,
        // A template instance, which its end resumes.
        kInstance,
    };
    struct SOpenElement
    {
        EOpened what = EOpened::kNothing;
        // The name its end hands on: the recorded or the resolved one.
        std::string name;
        std::unique_ptr<IParsedTemplateInstance> instance;
    };
    // Notes what the element opened last did.
    void Opened(EOpened what, const char* name);
    bool DispatchElement(const char* name, Containers::INamedAttributes& attributes);
    bool CheckRootElement(const char* name);
    bool SubstituteVariablesIn(const char* name, Containers::INamedAttributes& attributes);
    // Leaves out an element just counted as open, with its content.
    bool RefuseOpenElement();
    // Leaves out an element not counted as open, with its content.
    bool DropElement();
    bool DispatchElementEnd(const char* name);
    // Reads the file at path, or replays kept (not null) instead.
    bool ReadFile(const char* path, const CSkinFileReading* kept);
    // The whole of the regular file at path into bytes, counted as read, its attributes past the bound
    // blanked; false (logged) when it cannot be read. A file of an encoding whose second bytes may be markup
    // is read into UTF-8 (transcoded then true). Throws CStopFile past a bound of the budget.
    bool ReadBytes(const char* path, std::string& bytes, bool& transcoded);
    // Reads bytes in encoding into UTF-8 in their place, at most a file's bytes of it, the UTF-8 past the
    // bytes charged to the load; false (logged) when it cannot. Throws CStopFile at a stop.
    bool ReadTranscoded(const std::string& encoding, std::string& bytes);
    // Before an event of the reader is added to the file's reading: where it begins.
    size_t BeginReadEvent();
    // Hands the event at position of the file's reading to the dispatch.
    void EndReadEvent(size_t position);
    // The dispatch of a reader's event, told or replayed; throws CStopFile when the file stops there.
    void OnReadEvent(const CSkinFileReading::SEvent& event);
    // An element's start read: dispatched, then the file stops when nothing more of it counts.
    void OnReadStart(const char* name, Containers::INamedAttributes& attributes);
    // The line the reader is at, 0 without one.
    long long GetReaderLine() const;
    // Logs when the XML library cannot be set up.
    bool AcquireXerces();
    char* FindExistingFileAttribute(const Containers::IConstNamedAttributes& attributes, const NameParts& parts);
    // The attribute value resolved against the skin directory with rest (may be null) before
    // its extension. The elements of a skin name one picture in a row, by all its states
    // and masks: the last value's resolution is kept. Valid until the next call.
    const std::string& ResolvedPath(const char* value, const char* rest);
    // FindFileAttribute (no suffixes) or FindFileAttributeWithSuffix, answered from what the
    // same search over the same attribute values found earlier in the load when it can.
    char* RememberedSearch(
        const Containers::IConstNamedAttributes& attributes, const NameParts& parts, const NameParts* suffixes);
    char* SearchFile(const Containers::IConstNamedAttributes& attributes, const NameParts& parts);
    char* SearchFileWithSuffix(
        const Containers::IConstNamedAttributes& attributes, const NameParts& parts, const NameParts& suffixes);
    // False when the folder of path is listed and path's name is not in it, or the folder
    // does not exist.
    bool MayExist(const char* path);
    // True when value's file is in a listed folder (or one that does not exist) whose listing
    // lacks the name made by putting rest before its extension; false when not known.
    bool LacksVariant(const char* value, const std::string& rest);
    // FolderNames of the first folderLength characters of path.
    const FolderListing* ListingOf(const char* path, size_t folderLength);
    // The names in folder (ending with "/"): listed when there is room, empty when it does
    // not exist; null when it is not known.
    const FolderListing* FolderNames(const std::string& folder);
    // Lists folder within what is left of the name budget; null when it cannot.
    const FolderListing* ListFolder(const std::string& folder);
    // Whether a listed folder a few steps above folder lacks the name leading down to it.
    bool MissingUnderListedFolder(const std::string& folder);
    // Forgets the folder listings and what was found with them.
    void ForgetListings();
    // Takes text (new[], may be null) as the skin directory; what was resolved against
    // another one is forgotten.
    void SetSkinDirectory(char* text);
    // Forgets the searches and the last resolved value.
    void ForgetResolved();

    std::unordered_map<std::string, bool> m_fileExistsCache;
    std::string m_existsKey;
    // Folder path (with its final "/") -> the names in it, or none when it could not be listed.
    std::unordered_map<std::string, std::optional<FolderListing>> m_folderListings;
    size_t m_listedNameCount = 0;
    std::string m_ancestorKey;
    // The folder asked last and its names (null: not known), valid while m_lastFolderKnown.
    std::string m_lastFolder;
    const FolderListing* m_lastFolderNames = nullptr;
    bool m_lastFolderKnown = false;
    // The value resolved last and its path, valid while m_lastValueKnown.
    std::string m_lastValue;
    std::string m_lastResolved;
    bool m_lastValueKnown = false;
    // Once asked for the value resolved last: where its file's stem (the name before its
    // extension) lies in the path, its folder's listing (null: not known), the listed names
    // beginning with the stem, and whether the file's own name is the only one of them.
    bool m_lastStemKnown = false;
    size_t m_lastStemStart = 0;
    size_t m_lastStemEnd = 0;
    const FolderListing* m_lastStemListing = nullptr;
    FolderListing::const_iterator m_lastStemFirst;
    FolderListing::const_iterator m_lastStemLast;
    bool m_lastStemAlone = false;
    std::string m_variantName;
    // What ResolvedPath answers, and the attribute names and rests of a search.
    std::string m_resolvedPath;
    std::string m_partsName;
    std::string m_partsRest;
    // The name parts a search tries.
    NameParts m_searchParts;
    // While a search runs: the plain attribute is the only one whose name starts with it.
    bool m_plainOnly = false;
    struct SRememberedSearch
    {
        std::string key;
        std::optional<std::string> path;
    };
    // The first part and the attributes whose names start with it -> the searches made over
    // them (the parts and suffixes, and the path found, if any).
    std::unordered_map<std::string, std::vector<SRememberedSearch>> m_searches;
    size_t m_rememberedCount = 0;
    size_t m_rememberedBytes = 0;
    std::string m_familyKey;
    std::string m_searchKey;
    // The attributes looked up last and their searches (null: none yet), valid while
    // m_lastFamilyKnown.
    std::string m_lastFamilyKey;
    std::vector<SRememberedSearch>* m_lastFamily = nullptr;
    bool m_lastFamilyKnown = false;
    std::unordered_map<std::string, std::unique_ptr<StartHandler>> m_startHandlers;
    std::unordered_map<std::string, std::unique_ptr<EndHandler>> m_endHandlers;
    Core::IMessageLog* m_log;
    bool m_success;
    bool m_stopped = false;
    Core::CCharString m_currentElementName;
    bool m_rootElementSeen;
    CDefineParser m_defineParser;
    CTemplateParser m_templateParser;
    CTemplateParser m_repeatRecorder;
    int m_repeatCount;
    int m_repeatStart;
    Core::CCharString m_repeatIndexList;
    Core::CCharString m_repeatIndexName;
    bool m_repeatRecording;
    std::unique_ptr<CTemplateParser> m_contentRecorder;
    void* m_recorderUserData;
    bool m_defineMode;
    bool m_undefineMode;
    bool m_templateMode;
    // Whether the element HandleElement is handed next comes from a file's reading (its attributes charged with
    // the file), not from a replay.
    bool m_elementRead = false;
    xercesc::SAX2XMLReader* m_reader;
    const xercesc::Locator* m_locator;
    // The line of the element read last.
    int m_line = 0;
    // The reading of the file being read, whether it is to be kept, the bytes of the file read so far, and
    // the file's bytes (null while a reading is replayed).
    CSkinFileReading* m_reading = nullptr;
    bool m_keepReading = false;
    long long m_fileBytes = 0;
    const std::string* m_bytes = nullptr;
    // Attributes of the file's tags charged to the load that the reader has not handed yet: those it hands past
    // them (the defaults the document type declares) are charged as they come.
    long long m_chargedAttributes = 0;
    EReadings m_readings = EReadings::kRead;
    // Normalised path -> the kept reading of the file.
    std::unordered_map<std::string, CSkinFileReading> m_keptReadings;
    Containers::CNamedAttributes m_variables;
    Core::CCharString m_rootElementName;
    Core::CCharString m_currentFile;
    Core::CCharString m_skinDirectory;
    std::set<std::string> m_includedFiles;
    std::vector<std::pair<Core::CCharString, int>> m_localVariables;
    int m_elementDepth;
    CPublicState m_publicState;
    std::vector<std::string> m_openFiles;
    // Elements open in the dispatch, innermost last (a template instance's own above those its replay left
    // open, so that its end comes first), and how many open ones are being left out.
    std::vector<SOpenElement> m_openElements;
    int m_droppedDepth = 0;
    CParseBudget m_budget;
};

} // namespace SkinEngine
} // namespace Morvik
