#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelState.h"

#include "Source/Common/Morvik/SkinEngine/Model/CFiniteReadStream.h"

#include "framework/foundation/core/CLimitNotice.h"
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/serialization/CPresenceReader.h"
#include "framework/foundation/serialization/IndexedName.h"
#include "framework/foundation/serialization/TStdContainerSerializer.h"

#include <cstring>

namespace Morvik {
namespace SkinEngine {

namespace {
const int kStateVersion = 2;

template <class L>
bool WriteList(Serialization::IWriteDataStream& stream, const char* name, const L& list, const char* item)
{
    const Serialization::TStdContainerSerializer<L> serializer(&list, item);
    return stream.WriteObject(name, serializer);
}

// Frees what a refused entry read (only function entries hold anything).
template <class E>
void Discard(E&)
{
}
template <class T>
void Discard(Serialization::TSerializableNamedTypedPointer<T>& entry)
{
    delete entry.GetObject();
    entry.SetObject(nullptr);
}

// The entries a read left out, said once it ends.
struct SLeftOut
{
    // count entries left out from the one under key, named name (null: missing from there on).
    void Note(const char* key, const char* name, long long count)
    {
        if (entries == 0) {
            first = key;
            if (!name)
                first += " and on, missing from its list";
            else if (*name)
                first += std::string(" (\"") + name + "\")";
        }
        entries += count;
    }
    // Says on stderr what was left out, when anything was.
    void Tell() const
    {
        if (entries == 0)
            return;
        Core::CLimitNotice::Tell("A skin state holds " + std::to_string(entries)
                + (entries == 1 ? " entry" : " entries") + " that could not be read (the first: " + first
                + "): left out, the rest of the state is taken.",
            nullptr);
    }

    long long entries = 0;
    std::string first;
};

// Reads one entry through entry's presence reader (an entry there that does not read is left out alone, while a list
// ends at the first entry it lacks); refused is set when the entry is to be kept, named but empty. A value that does
// not read as a finite number does not read: its object keeps the skin's own value rather than 0.
template <class E>
bool ReadEntry(const Serialization::IReadDataStream& stream, const char* name, Serialization::CPresenceReader& entry,
    E&, bool& refused)
{
    refused = false;
    const CFiniteReadStream finite(stream);
    return finite.ReadObject(name, entry);
}
// A function with a number that does not read as a finite one is not taken: its
// entry stays, named but empty, so the object keeps its value.
template <class T>
bool ReadEntry(const Serialization::IReadDataStream& stream, const char* name, Serialization::CPresenceReader& entry,
    Serialization::TSerializableNamedTypedPointer<T>&, bool& refused)
{
    const CFiniteReadStream finite(stream);
    const bool ok = finite.ReadObject(name, entry);
    refused = finite.RefusedAny();
    return ok && !refused;
}

// Reads the count and the items in order. An item there that does not read (its value missing, a function of a
// kind unknown here) is left out alone; the first item missing ends the list, so a corrupt count walks no more than
// the items the stream holds.
template <class L>
class TListReader : public virtual Serialization::IDeSerialize
{
public:
    TListReader(L& list, const char* item, SLeftOut& leftOut) : m_list(list), m_item(item), m_leftOut(leftOut) { }

    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        Core::CCharString name(m_item);
        name.Append("Count");
        int count = 0;
        bool ok = stream.ReadInt(name.GetString(), count);
        for (int i = 0; i < count; ++i) {
            Serialization::MakeIndexedName(m_item, i, name);
            typename L::value_type entry;
            Serialization::CPresenceReader present(entry);
            bool refused = false;
            const bool read = ReadEntry(stream, name.GetString(), present, entry, refused);
            if (read || refused) {
                if (refused)
                    Discard(entry);
                m_list.push_back(entry);
                continue;
            }
            Discard(entry);
            if (present.IsFound()) {
                m_leftOut.Note(name.GetString(), entry.GetName(), 1);
                continue;
            }
            m_leftOut.Note(name.GetString(), nullptr, count - i);
            ok = false;
            break;
        }
        return ok;
    }

private:
    L& m_list;
    const char* m_item;
    SLeftOut& m_leftOut;
};

template <class L>
bool ReadList(
    const Serialization::IReadDataStream& stream, const char* name, L& list, const char* item, SLeftOut& leftOut)
{
    TListReader<L> reader(list, item, leftOut);
    return stream.ReadObject(name, reader);
}

// The entries that hold a function (shared, not copied): an empty one is not
// written, since reading it back would end its list.
template <class T>
std::list<Serialization::TSerializableNamedTypedPointer<T>> Held(
    const std::list<Serialization::TSerializableNamedTypedPointer<T>>& list)
{
    std::list<Serialization::TSerializableNamedTypedPointer<T>> held;
    for (const auto& entry : list) {
        if (entry.GetObject())
            held.push_back(entry);
    }
    return held;
}

template <class L>
void DeleteFunctions(L& list)
{
    for (auto& entry : list)
        delete entry.GetObject();
    list.clear();
}
} // namespace

namespace {
// What each byte of a name counts: a letter, digit, ".", "_" or "-" one, any other byte as escaped.
struct SNameByteCounts
{
    constexpr SNameByteCounts() : bytes()
    {
        for (int c = 0; c < 256; ++c) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
                || c == '_' || c == '-';
            bytes[c] = plain ? 1 : CSkinModelState::kEscapedNameByteBytes;
        }
    }
    int bytes[256];
};
constexpr SNameByteCounts kNameByteCounts;
} // namespace

long long CSkinModelState::ValueBytes(const char* name)
{
    long long bytes = Limits::kStateValueBytes;
    for (const char* c = name; c != nullptr && *c != '\0'; ++c)
        bytes += kNameByteCounts.bytes[static_cast<unsigned char>(*c)];
    return bytes;
}

std::string CSkinModelState::BoundWords()
{
    return " bytes of persistent values in a state (each counting " + std::to_string(Limits::kStateValueBytes)
        + " and its name)";
}

CSkinModelState::~CSkinModelState()
{
    Clear();
}

void CSkinModelState::Clear()
{
    m_params.clear();
    DeleteFunctions(m_curves);
    DeleteFunctions(m_surfaces);
    m_strings.clear();
    m_counts.clear();
}

void CSkinModelState::Swap(CSkinModelState& other)
{
    m_params.swap(other.m_params);
    m_curves.swap(other.m_curves);
    m_surfaces.swap(other.m_surfaces);
    m_strings.swap(other.m_strings);
    m_counts.swap(other.m_counts);
}

long long CSkinModelState::CountValues() const
{
    return static_cast<long long>(
        m_params.size() + m_curves.size() + m_surfaces.size() + m_strings.size() + m_counts.size());
}

bool CSkinModelState::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt("version", kStateVersion);
    ok = WriteList(stream, "paramStates", m_params, "param") && ok;
    ok = WriteList(stream, "curveStates", Held(m_curves), "curve") && ok;
    ok = WriteList(stream, "surfaceStates", Held(m_surfaces), "surface") && ok;
    ok = WriteList(stream, "stringStates", m_strings, "string") && ok;
    ok = WriteList(stream, "collectionCountStates", m_counts, "collection") && ok;
    return ok;
}

bool CSkinModelState::DeSerialize(const Serialization::IReadDataStream& stream)
{
    Clear();
    SLeftOut leftOut;
    int version = 0;
    stream.ReadInt("version", version);
    bool ok = ReadList(stream, "paramStates", m_params, "param", leftOut);
    ok = ReadList(stream, "curveStates", m_curves, "curve", leftOut) && ok;
    ok = ReadList(stream, "surfaceStates", m_surfaces, "surface", leftOut) && ok;
    ok = ReadList(stream, "stringStates", m_strings, "string", leftOut) && ok;
    if (version > 1)
        ok = ReadList(stream, "collectionCountStates", m_counts, "collection", leftOut) && ok;
    // Entries a stop or a bound left unread are not the state's fault: whoever cut the reads says so.
    if (!stream.Cut())
        leftOut.Tell();
    return ok;
}

} // namespace SkinEngine
} // namespace Morvik
