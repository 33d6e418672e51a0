#include "editor/PresetFiles.h"

#include "framework/audio/ApplyPresetValues.h"
#include "framework/audio/CPresetLoadBudget.h"

#include "framework/foundation/core/CStopPhase.h"
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/serialization/CCountingWriteStream.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/foundation/serialization/ISerializable.h"

#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/NumberText.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

namespace Morvik {
namespace Audio {
namespace Plugin {

const char kLoadPresetErrorTitle[] = "Load Preset Error";

namespace {
const char kLoadErrorPrefix[] = "Could not load preset file. ";
const char kLoadErrorText[] = "Could not load preset file. Invalid preset file.";
const char kSaveErrorTitle[] = "Save Preset Error";
const char kSaveErrorText[] = "Could not save preset file.";

// Why a file could not be written, from the error the write left: empty when it left none.
std::string WriteFailureReason(int error)
{
    switch (error) {
    case 0: return std::string();
    case ENOENT:
    case ENOTDIR: return "The folder does not exist.";
    case ENAMETOOLONG: return "The name is too long: a file name takes at most " + std::to_string(NAME_MAX) + " bytes.";
    case EACCES:
    case EPERM: return "There is no permission to write in that folder.";
    case EROFS: return "The disk is read-only.";
    case ENOSPC:
    case EDQUOT: return "The disk is full.";
    case EISDIR: return "A folder has that name.";
    default: return std::string(std::strerror(error)) + ".";
    }
}

// Fills error, when given, with title and text.
bool Fail(SPresetFileError* error, const char* title, const std::string& text)
{
    if (error) {
        error->title = title;
        error->text = text;
    }
    return false;
}

// The skin's and the plug-in's states at their bound, each entry of the shortest name reading its name and its
// number, apply no more values than a preset's load may (their file's parse is charged beside them).
static_assert(2 * 2 * (Limits::kSkinStateBytes / (Limits::kStateValueBytes + 1)) <= Limits::kPresetValues,
    "two models' states at their bound apply more values than a preset's load may");

// What a state met while it read a preset file.
struct SReadCheck
{
    // Whether the file's root held any value the state asked for.
    bool foundValue = false;
    // Whether a number the state asked for was there but is a damaged one: not a number, or a text
    // the reader does not read whole ("abc", "12abc", "1e999"), for which it would keep its own value.
    bool unreadable = false;
};

// A stream that hands the file's values on and notes in a check what the reader met, nested
// objects included.
class CCheckedStream : public Serialization::IReadDataStream
{
public:
    // Over stream; top is the root of the file.
    CCheckedStream(const Serialization::IReadDataStream& stream, SReadCheck& check, bool top)
        : m_stream(stream), m_check(check), m_top(top)
    {
    }
    bool ReadBool(const char* name, bool& value) const override
    {
        return Checked(name, value, &Serialization::TextToBool, &Serialization::IsWholeBoolText,
            &Serialization::IReadDataStream::ReadBool);
    }
    bool ReadInt(const char* name, int& value) const override
    {
        return Checked(name, value, &Serialization::TextToInt, &Serialization::IsWholeIntText,
            &Serialization::IReadDataStream::ReadInt);
    }
    bool ReadFloat(const char* name, float& value) const override
    {
        return Checked(name, value, &Serialization::TextToFloat, &Serialization::IsWholeFloatText,
            &Serialization::IReadDataStream::ReadFloat);
    }
    bool ReadDouble(const char* name, double& value) const override
    {
        return Checked(name, value, &Serialization::TextToDouble, &Serialization::IsWholeDoubleText,
            &Serialization::IReadDataStream::ReadDouble);
    }
    bool ReadString(const char* name, char*& text) const override { return Found(m_stream.ReadString(name, text)); }
    bool ReadData(const char* name, void*& block, int& size) const override
    {
        return Found(m_stream.ReadData(name, block, size));
    }
    bool ReadObject(const char* name, Serialization::IDeSerialize& target) const override;

private:
    bool Found(bool found) const
    {
        if (found && m_top)
            m_check.foundValue = true;
        return found;
    }
    // A number found is noted unreadable when its whole text does not read as one, or it is not a
    // number. Its text is read once and read as the stream's own reader of numbers does; a value
    // without text, which that reader finds only when it holds an empty section, is asked of it.
    template <class T>
    bool Checked(const char* name, T& value, void (*read)(const char*, T&), bool (*whole)(const char*),
        bool (Serialization::IReadDataStream::*readNumber)(const char*, T&) const) const
    {
        char* text = nullptr;
        if (!m_stream.ReadString(name, text))
            return Found(false);
        const std::unique_ptr<char[]> held(text);
        if (text[0] == '\0') {
            const bool found = (m_stream.*readNumber)(name, value);
            if (found)
                m_check.unreadable = true;
            return Found(found);
        }
        read(text, value);
        if (!whole(text) || std::isnan(static_cast<double>(value)))
            m_check.unreadable = true;
        return Found(true);
    }

    const Serialization::IReadDataStream& m_stream;
    SReadCheck& m_check;
    bool m_top;
};

// A nested object's reader, given the nested values through a checked stream.
class CCheckedTarget : public Serialization::IDeSerialize
{
public:
    CCheckedTarget(Serialization::IDeSerialize& target, SReadCheck& check, bool topObject)
        : m_target(target), m_check(check), m_topObject(topObject)
    {
    }
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        // Called only when the object is there.
        if (m_topObject)
            m_check.foundValue = true;
        const CCheckedStream checked(stream, m_check, false);
        return m_target.DeSerialize(checked);
    }

private:
    Serialization::IDeSerialize& m_target;
    SReadCheck& m_check;
    bool m_topObject;
};

bool CCheckedStream::ReadObject(const char* name, Serialization::IDeSerialize& target) const
{
    CCheckedTarget checked(target, m_check, m_top);
    return m_stream.ReadObject(name, checked);
}
} // namespace

bool LoadPresetFile(
    const char* path, Serialization::ISerializable& state, SPresetFileError* error, const Core::CStopCheck& stop)
{
    const Core::CStopPhase phase(stop, Core::EStopPhase::kPreset);
    Serialization::CXmlDataObject file("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
    // The file's parse is charged what its check counted, whatever of it the state reads, before it is made; the
    // values share what is left of the load's budget.
    CPresetLoadBudget budget;
    const auto admit = [&budget](size_t bytes, const Serialization::SXmlDocumentCounts& counts) {
        return budget.ChargeDocument(bytes, counts);
    };
    if (!path || !file.LoadFromFile(path, stop, admit)) {
        if (stop.IsAsked())
            return false;
        if (!budget.Fits())
            return Fail(error, kLoadPresetErrorTitle, kLoadErrorPrefix + budget.DocumentPastBudgetText(path));
        return Fail(error, kLoadPresetErrorTitle, kLoadErrorText);
    }
    // An XML file that holds none of the state's values is no preset, whatever its root is called;
    // a number that does not read is a damaged one. Checked under the charge: a number's check reads
    // its text once with it, which costs no value.
    SReadCheck check;
    const CCheckedStream checked(file, check, true);
    bool stateTook = true;
    std::string told;
    const EPresetValues applied = ApplyPresetValues(
        state, checked, budget, stop,
        [&](const Serialization::IReadDataStream& values) {
            stateTook = state.DeSerialize(values);
            return stateTook && check.foundValue && !check.unreadable;
        },
        told);
    switch (applied) {
    case EPresetValues::kApplied: return true;
    case EPresetValues::kStopped: return false;
    case EPresetValues::kPassedBudget:
        return Fail(error, kLoadPresetErrorTitle, kLoadErrorPrefix + budget.ValuesPastBudgetText(path));
    case EPresetValues::kRefused: break;
    }
    // A state that refused the preset said why.
    if (!stateTook && !told.empty())
        return Fail(error, kLoadPresetErrorTitle, kLoadErrorPrefix + told);
    return Fail(error, kLoadPresetErrorTitle, kLoadErrorText);
}

bool SavePresetFile(const char* path, const Serialization::ISerialize& state, SPresetFileError* error)
{
    Serialization::CXmlDataObject file("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
    long long values = 0;
    Serialization::CCountingWriteStream counting(file, values);
    if (!path || !state.Serialize(counting))
        return Fail(error, kSaveErrorTitle, kSaveErrorText);
    // What the system writes it reads back: a preset whose load would refuse it is not written. Loaded over a
    // state like this one, it keeps as many values to go back to as it applies.
    CPresetLoadBudget budget;
    bool passed = false;
    const auto admit = [&](size_t bytes, const Serialization::SXmlDocumentCounts& counts) {
        budget.ChargeDocument(bytes, counts);
        budget.ChargeKept(values);
        passed = !budget.Fits() || values > budget.ValuesLeft();
        return !passed;
    };
    errno = 0;
    if (!file.SaveToFile(path, admit)) {
        if (passed)
            return Fail(
                error, kSaveErrorTitle, std::string(kSaveErrorText) + " " + budget.SavePastBudgetText(path, values));
        const std::string reason = WriteFailureReason(errno);
        return Fail(error, kSaveErrorTitle, reason.empty() ? kSaveErrorText : kSaveErrorText + (" " + reason));
    }
    return true;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
