#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelState.h"

#include "Source/Common/Morvik/SkinEngine/Model/CFiniteReadStream.h"

#include "framework/foundation/core/Limits.h"
#include "framework/foundation/serialization/IndexedName.h"
#include "framework/foundation/serialization/TStdContainerSerializer.h"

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

// Reads one entry; refused is set when the entry is to be left out alone.
template <class E>
bool ReadEntry(const Serialization::IReadDataStream& stream, const char* name, E& entry, bool& refused)
{
    refused = false;
    return stream.ReadObject(name, entry);
}
// A function with a number that is not finite is not taken, as a parameter's NaN
// is not: its entry stays, named but empty, so the object keeps its value and the
// entries after it still count.
template <class T>
bool ReadEntry(const Serialization::IReadDataStream& stream, const char* name,
    Serialization::TSerializableNamedTypedPointer<T>& entry, bool& refused)
{
    const CFiniteReadStream finite(stream);
    const bool ok = finite.ReadObject(name, entry);
    refused = finite.RefusedAny();
    return ok && !refused;
}

// Reads the count and the items in order; the first failed read ends the list
// (nothing after it could be appended), so a corrupt count cannot stall.
template <class L>
class TListReader : public virtual Serialization::IDeSerialize
{
public:
    TListReader(L& list, const char* item) : m_list(list), m_item(item) { }

    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        Core::CCharString name(m_item);
        name.Append("Count");
        int count = 0;
        bool ok = stream.ReadInt(name.GetString(), count);
        for (int i = 0; i < count; ++i) {
            Serialization::MakeIndexedName(m_item, i, name);
            typename L::value_type entry;
            bool refused = false;
            const bool read = ReadEntry(stream, name.GetString(), entry, refused);
            if (refused) {
                Discard(entry);
                m_list.push_back(entry);
                continue;
            }
            ok = read && ok;
            if (!ok) {
                Discard(entry);
                break;
            }
            m_list.push_back(entry);
        }
        return ok;
    }

private:
    L& m_list;
    const char* m_item;
};

template <class L>
bool ReadList(const Serialization::IReadDataStream& stream, const char* name, L& list, const char* item)
{
    TListReader<L> reader(list, item);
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
    int version = 0;
    stream.ReadInt("version", version);
    bool ok = ReadList(stream, "paramStates", m_params, "param");
    ok = ReadList(stream, "curveStates", m_curves, "curve") && ok;
    ok = ReadList(stream, "surfaceStates", m_surfaces, "surface") && ok;
    ok = ReadList(stream, "stringStates", m_strings, "string") && ok;
    if (version > 1)
        ok = ReadList(stream, "collectionCountStates", m_counts, "collection") && ok;
    return ok;
}

} // namespace SkinEngine
} // namespace Morvik
