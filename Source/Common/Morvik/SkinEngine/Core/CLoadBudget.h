#pragma once

#include "framework/foundation/core/IMessageLog.h"
#include "framework/foundation/core/Limits.h"

#include <string>

namespace Morvik {
namespace SkinEngine {

// What the files one load reads may cost together: a skin's (its skin files and includes, its pictures) or the
// plug-in's model file's. Each bound of a kind holds alone; together they could cost seconds, so each byte is
// charged the nanoseconds of one core its kind costs at worst, and the file that would take the load past its
// bound is not read, said naming the file. Fonts are not loaded from files here and cost nothing.
class CLoadBudget
{
public:
    enum class EKind
    {
        // A skin file or an include, read by a skin's load.
        kSkinFile,
        // A picture file a skin's load decodes.
        kPicture,
        // The plug-in's model file or one it includes.
        kModelFile,
    };

    // Nanoseconds of one core what a load reads and builds may cost.
    static constexpr long long kMaxCost = Limits::kLoadNanoseconds;

    // A budget whose parses read files of filesKind, reporting to log (not owned; may be null).
    CLoadBudget(Core::IMessageLog* log, EKind filesKind);

    // Starts the count of a new load.
    void Reset()
    {
        m_cost = 0;
        m_firstFile.clear();
        m_buildRefused = false;
    }
    // A file of its parses of size bytes about to be read: as Admit.
    bool AdmitFile(const char* file, long long size) { return Admit(m_filesKind, file, size, 0); }
    // A file of kind of size bytes about to be read (a picture of pixels pixels): false (logged, naming file) when
    // its cost would take the load past kMaxCost; it is charged only when admitted. A picture refused is left out
    // alone (a warning), the skin loading without it; its caller asks once a file (CParseBudget::AdmitPicture).
    bool Admit(EKind kind, const char* file, long long size, long long pixels);
    // What size bytes of kind, and pixels of a picture, cost.
    static long long CostOf(EKind kind, long long size, long long pixels);
    // The count attributes of the tags of a file of its parses, counted before the file is read, or (declared) that
    // its document type gives an element read: false (logged, naming file) when they would take the load past
    // kMaxCost; charged only when admitted. A skin file's cost more than its bytes; what a model file's cost is in
    // its bytes' rate.
    bool AdmitFileAttributes(const char* file, long long count, bool declared = false);
    // What count attributes of a file of kind cost.
    static long long AttributesCost(EKind kind, long long count);
    // Names what a load that reads no file builds (a state applied), as its first file would be.
    void NameLoad(const char* name) { m_firstFile = name ? name : ""; }
    // What a refused build is said to leave behind, for a load that goes on without what it did not build.
    void SetRefusalConsequence(const char* consequence) { m_consequence = consequence; }
    // Whether a build was refused since Reset.
    bool WasBuildRefused() const { return m_buildRefused; }
    // What the files admitted so far cost.
    long long GetCost() const { return m_cost; }

    // What a load builds from its files, charged beside their bytes: reading is the least of it.
    enum class EBuild
    {
        // An element reaching a pass's dispatch.
        kElement,
        // A widget made.
        kWidget,
        // A byte of text laid out as its widget is made.
        kTextByte,
        // A byte of a text widget's value.
        kTextValueByte,
        // An item of a collection built.
        kCollectionItem,
        // An element of a collection's item.
        kCollectionElement,
        // A value of a session or preset applied to the skin's model.
        kStateValue,
        // A character of a formula compiled (and its set-up, counted as characters).
        kFormulaCharacter,
        // A listener run the model's links set off as they are made.
        kWiringStep,
        // A character of a formula built again from the tree the load kept of it (and its set-up, counted as
        // characters).
        kKeptFormulaCharacter,
        // A widget bound to a model object.
        kBinding,
        // An attribute a replay hands an element (a REPEAT's, a template's).
        kReplayedAttribute,
    };
    // count pieces of what, built from file (null: the load's first file): false (logged, naming the file) when
    // they would take the load past kMaxCost; charged only when admitted, and nothing more is built (unlogged) once
    // refused.
    bool AdmitBuild(EBuild what, const char* file, long long count);
    // What count pieces of what cost.
    static long long BuildCost(EBuild what, long long count);
    // The pieces of what the load has left room for (none once a build was refused).
    long long BuildsLeft(EBuild what) const;

private:
    Core::IMessageLog* m_log;
    const EKind m_filesKind;
    long long m_cost = 0;
    // The first file admitted since Reset: what is built from no file of its own (a collection's items) is told as
    // its.
    std::string m_firstFile;
    std::string m_consequence = "nothing more is built, and the load fails.";
    bool m_buildRefused = false;
};

} // namespace SkinEngine
} // namespace Morvik
