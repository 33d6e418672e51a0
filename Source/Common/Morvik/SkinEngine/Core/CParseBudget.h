#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CLoadBudget.h"
#include "Source/Common/Morvik/SkinEngine/Core/CTemplateParser.h"
#include "framework/foundation/containers/IConstNamedAttributes.h"
#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/CLimitNotice.h"
#include "framework/foundation/core/CStopCheck.h"
#include "framework/foundation/core/IMessageLog.h"
#include "framework/foundation/core/Limits.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Morvik {
namespace SkinEngine {

// The limits of one parse. A skin is outside input: past a limit the parse
// ends with an error naming it instead of exhausting the host. Once a budget
// that counts the whole parse runs out, nothing more is admitted.
class CParseBudget
{
public:
    // Elements open inside each other; a deeper element is left out with its
    // content. The same bound as a template's recorded nesting.
    static constexpr int kMaxElementDepth = CTemplateParser::kMaxRecordedDepth;
    // Elements reaching the dispatch (read, recorded, replayed, repeated).
    // Also the largest REPEAT count. Each may become a widget: as many as a
    // host builds within seconds and a few hundred megabytes.
    static constexpr int kMaxElements = Limits::kSkinElements;
    // Elements recorded into templates, REPEAT bodies and recorded content.
    static constexpr int kMaxRecordedElements = Limits::kSkinRecordedElements;
    // Steps of the macro layer: every element handed to the dispatch (left
    // out ones too), REPEAT iteration, template instance and alias followed.
    // Empty bodies produce no element, so only this bounds their repetition.
    static constexpr long long kMaxIterations = Limits::kSkinIterations;
    // What the formulas compiled in the parse may cost together (the macro
    // layer's REPEAT counts and starts and VARIABLE formulas, the model's
    // formula objects and links): a formula costs its characters and
    // kFormulaOverhead more, its set-up whatever its length.
    static constexpr long long kMaxFormulaCost = Limits::kSkinFormulaCharacters;
    static constexpr long long kFormulaOverhead = Limits::kFormulaOverhead;
    // Attributes of one element reaching the dispatch. The reader is handed
    // no start tag of more than one past it (see KeepAttributes), and no
    // document type declaring more of one element (the defaults it adds).
    static constexpr int kMaxElementAttributes = Limits::kSkinElementAttributes;
    // Attributes of the elements reaching the dispatch, all together.
    static constexpr long long kMaxAttributes = Limits::kSkinAttributes;
    // Characters of attribute values reaching the dispatch, all elements
    // together (counted again after variables are substituted).
    static constexpr long long kMaxAttributeText = Limits::kSkinAttributeTextBytes;
    // Characters an internal entity of the document may expand to.
    static constexpr int kMaxEntityLength = Limits::kSkinEntityCharacters;
    // Bytes of one file the parse reads, and of all of them together (one
    // read again counted again).
    static constexpr long long kMaxFileBytes = Limits::kSkinFileBytes;
    static constexpr long long kMaxBytes = Limits::kSkinBytes;

    // A budget reporting to log (not owned; may be null).
    explicit CParseBudget(Core::IMessageLog* log);

    // Starts the counts of a new parse; a lowered iteration limit stays.
    void Reset();
    // Lowers the iterations admitted to limit (a parse that draws on a budget
    // shared with others, which tells when that runs out: this one then
    // ends the parse without an error of its own).
    void LimitIterations(long long limit);
    // The iterations counted so far.
    long long GetIterations() const { return m_iterations; }
    // Lowers the elements admitted to limit, as LimitIterations.
    void LimitElements(long long limit);
    // The elements counted so far.
    long long GetElements() const { return m_elements; }
    // True once a budget of the whole parse ran out, or the parse was stopped.
    bool IsExhausted() const { return m_exhausted; }
    // True once the stop check answered that the host's session is ending:
    // nothing more was admitted, and no error logged.
    bool IsStopped() const { return m_stopped; }
    // The stop check the parses of this budget ask at each step (kept by
    // Reset). Only a load whose reading nothing of the session depends on is
    // given one (a skin window's, which keeps the state it was given; a
    // plug-in's model, dropped when cut): the other parses (a collection's
    // items once loaded, those a state's restore makes) hold values of the
    // session, which a stop must not lose. None at first.
    void SetStopCheck(const Core::CStopCheck& stop) { m_stop = stop; }
    // Asks the stop check (also for work done outside the parse's own steps,
    // such as building a collection's items): true, and nothing more is
    // admitted, once it answers yes.
    bool AskStop();
    // A stop check for work done for the parse that may take long in one step
    // (a picture's decoding): asking it is AskStop.
    Core::CStopCheck AsStopCheck();

    // An element reaching the dispatch inside openDepth open elements: counts
    // it and its attribute text; false (logged) when it is left out.
    bool AdmitElement(const char* name, const Containers::IConstNamedAttributes& attributes, int openDepth);
    // Attribute text of an element (again after substitution); false (logged)
    // when the element has too many attributes, a value is too long or the
    // parse's text ran out.
    bool AdmitAttributeText(const char* name, const Containers::IConstNamedAttributes& attributes);
    // An element recorded into a template, a REPEAT body or recorded content.
    bool AdmitRecording();
    // One step of the macro layer.
    bool AdmitIteration();
    // A formula of text compiled in the parse: a step of the macro layer and
    // its cost (see kMaxFormulaCost), charged to the load too (its characters
    // and Limits::kFormulaSetUpCharacters).
    bool AdmitFormula(const char* text);
    // A formula of text built again from the tree the load kept of it (not
    // parsed again): a step of the macro layer, charged to the load at what
    // that costs; it counts nothing of kMaxFormulaCost.
    bool AdmitKeptFormula(const char* text);
    // Nanoseconds the formulas admitted so far cost a load, charged or not.
    long long GetFormulaNanoseconds() const { return m_formulaNanoseconds; }
    // What a formula of text costs.
    static long long FormulaCost(const char* text);
    // Lowers the formula cost admitted to limit, as LimitIterations.
    void LimitFormulaCost(long long limit);
    // The formula cost counted so far.
    long long GetFormulaCost() const { return m_formulaCost; }

    // A file of size bytes about to be read: false (logged, naming file) when
    // it is larger than a file may be or than what the parse has left, which
    // then ends (nothing more is admitted).
    bool AdmitFile(const char* file, long long size);
    // count more bytes read of file, fileBytes of it read with them: false
    // (logged) past a bound, as AdmitFile.
    bool AdmitFileBytes(const char* file, long long fileBytes, long long count);
    // The bytes of files read so far.
    long long GetBytes() const { return m_bytes; }
    // The load the files and pictures of the parses of this budget are charged to (not owned; kept by Reset;
    // none, the default, charges nothing).
    void SetLoadBudget(CLoadBudget* load) { m_load = load; }
    // A file of size bytes about to be read from its disk (a replayed reading is not read again): false (logged,
    // naming file) past what the load has left.
    bool AdmitLoadFile(const char* file, long long size) { return !m_load || m_load->AdmitFile(file, size); }
    // The count attributes of the tags of file, about to be read from its disk, or (declared) that its document
    // type gives an element read: false (logged, naming file) past what the load has left.
    bool AdmitLoadAttributes(const char* file, long long count, bool declared = false)
    {
        return !m_load || m_load->AdmitFileAttributes(file, count, declared);
    }
    // count pieces of what built from file: false (logged, naming file) past what the load has left, which then
    // ends the parse (nothing more is admitted).
    bool AdmitLoadBuild(CLoadBudget::EBuild what, const char* file, long long count);
    // The pieces of what the load (or the item's) has left room for; as many as a long long holds without one.
    long long LoadBuildsLeft(CLoadBudget::EBuild what) const;
    // The load a collection's item is built in, this budget being its content's (not owned; kept by Reset; none,
    // the default, charges nothing): what the item builds is charged to it as the skin's is, told as the load's
    // first file, but its elements, charged as the collection's (CCollectionBudget::Charge).
    void SetItemLoadBudget(CLoadBudget* load) { m_itemLoad = load; }
    // Bytes of the picture files a parse's skin may have decoded together.
    static constexpr long long kMaxPictureBytes = Limits::kSkinPictureBytes;
    // The picture file at file, whose header tells pixels, about to be
    // decoded for the skin: false past what the skin's pictures or its load
    // have left, the picture then left out alone (a warning naming file, told
    // once a file) and the parse going on without it. A file is charged once
    // a parse by its identity, whatever names reach it: the process's
    // pictures are kept by file.
    bool AdmitPicture(const char* file, long long pixels);

    // Keeps an internal entity of the document for the size check.
    void AddEntity(std::u16string name, std::u16string value);
    // Checks the entities kept since the last check, before the document uses
    // any; false (logged, naming file) when one expands too far, or (logged
    // as the value being too long) when their uses in one attribute value of
    // text, the bytes of file, do; false (not logged) when the stop ended the
    // scan of their uses.
    bool AdmitEntities(const char* file, const std::string& text);
    // An attribute of element declared in the document type of file (which
    // gives each such element its default): false (logged) past the
    // attributes an element may have.
    bool AdmitAttributeDeclaration(const char* file, const char* element);
    // Forgets the declarations kept of the document read last (a file that
    // ended inside them).
    void ForgetDeclarations();

    // Blanks in text, the bytes of a file before the reader reads them, the
    // attributes of each start tag past one more than an element may have:
    // the reader's time grows with the square of one element's attributes.
    // The element is still left out for having too many, and every line
    // stays where it was. The attributes a document type declares are
    // counted as the reader declares them (AdmitAttributeDeclaration). The
    // stop is asked between pieces of the text: false when it ended the
    // scan, the text then part blanked. The attributes of its tags the
    // reader will be handed are told in attributes when given.
    static bool KeepAttributes(std::string& text, const Core::CStopCheck& stop, long long* attributes = nullptr);

    // Logs head, the limit and tail as one error.
    void LogLimit(const Core::CCharString& head, long long limit, const char* tail);

private:
    // The attribute text of an element, and its attributes counted into the
    // parse's when it is a new one.
    bool AdmitAttributes(const char* name, const Containers::IConstNamedAttributes& attributes, bool newElement);
    // A formula of text charged to the load as characters of what (its set-up counted).
    bool AdmitFormulaBuild(CLoadBudget::EBuild what, const char* text);
    // The uses in the attribute values of text of entities expanding to sizes.
    bool AdmitEntityUses(const std::string& text,
        const std::vector<std::pair<std::u16string, std::u16string>>& entities, const std::vector<size_t>& sizes);
    // False (logged) when a file of fileBytes, read when the parse's files
    // hold parseBytes, is past a bound.
    bool CheckBytes(const char* file, long long fileBytes, long long parseBytes);
    // Logs that a value of element's attribute is too long.
    void LogLongValue(const char* element, const char* attribute);
    // Ends the admission of anything more and logs which budget ran out
    // (unless that is a shared one).
    bool Exhaust(const char* verb, long long limit, const std::string& what, bool shared = false);

    Core::IMessageLog* m_log;
    long long m_iterationLimit = kMaxIterations;
    long long m_elementLimit = kMaxElements;
    // Whether the limits were lowered to what a shared budget has left.
    bool m_iterationsShared = false;
    bool m_elementsShared = false;
    long long m_formulaCostLimit = kMaxFormulaCost;
    bool m_formulaCostShared = false;
    long long m_formulaCost = 0;
    long long m_formulaNanoseconds = 0;
    long long m_elements = 0;
    long long m_recordedElements = 0;
    long long m_iterations = 0;
    long long m_text = 0;
    long long m_attributes = 0;
    long long m_bytes = 0;
    long long m_pictureBytes = 0;
    // The device and file numbers of the picture files this parse admitted
    // (true) or refused (false).
    std::map<std::pair<unsigned long long, unsigned long long>, bool> m_pictures;
    bool m_exhausted = false;
    bool m_stopped = false;
    Core::CStopCheck m_stop;
    CLoadBudget* m_load = nullptr;
    CLoadBudget* m_itemLoad = nullptr;
    Core::CLimitNotice m_depthNotice;
    std::vector<std::pair<std::u16string, std::u16string>> m_entities;
    // Attributes the document read last declares of each element.
    std::unordered_map<std::string, int> m_declaredAttributes;
};

} // namespace SkinEngine
} // namespace Morvik
