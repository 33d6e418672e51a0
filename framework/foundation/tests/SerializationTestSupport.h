#pragma once

// Shared by the serialization tests: a stream that records what is written
// into it, an order-independent text of a CMemDataObject's content, and a
// writer of random value trees and the XML documents written of them.

#include "framework/foundation/serialization/CMemDataObject.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/foundation/serialization/ISerialize.h"
#include "framework/foundation/serialization/IWriteDataStream.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace SerializationTest {

using Morvik::Serialization::CMemDataObject;
using Morvik::Serialization::ISerialize;
using Morvik::Serialization::IWriteDataStream;

// One recorded value: its kind (the cell codes) and its bytes or nested values.
struct SRecorded;
typedef std::map<std::string, SRecorded> CRecordedValues;
struct SRecorded
{
    int kind = -1;
    std::string bytes;
    std::shared_ptr<CRecordedValues> nested;
};

// Records every write, keyed by name (a later write replaces an earlier one).
class CRecordingStream : public IWriteDataStream
{
public:
    bool WriteBool(const char* name, const bool& value) override { return Put(name, 1, &value, 1); }
    bool WriteInt(const char* name, const int& value) override { return Put(name, 2, &value, 4); }
    bool WriteFloat(const char* name, const float& value) override { return Put(name, 3, &value, 4); }
    bool WriteDouble(const char* name, const double& value) override { return Put(name, 4, &value, 8); }
    bool WriteString(const char* name, const char* text) override
    {
        return Put(name, 5, text, text ? static_cast<int>(std::strlen(text)) : 0);
    }
    bool WriteData(const char* name, const void* block, int size) override
    {
        return Put(name, 6, block, block ? size : 0);
    }
    bool WriteObject(const char* name, const ISerialize& object) override
    {
        CRecordingStream nested;
        const bool ok = object.Serialize(nested);
        SRecorded& value = values[name];
        value.kind = 0;
        value.bytes.clear();
        value.nested = std::make_shared<CRecordedValues>(nested.values);
        return ok;
    }

    CRecordedValues values;

private:
    bool Put(const char* name, int kind, const void* bytes, int size)
    {
        SRecorded& value = values[name];
        value.kind = kind;
        value.bytes.assign(static_cast<const char*>(bytes ? bytes : ""), bytes ? size : 0);
        value.nested.reset();
        return true;
    }
};

inline std::string Hex(const std::string& bytes)
{
    std::string text;
    char digits[4];
    for (unsigned char c : bytes) {
        std::snprintf(digits, sizeof(digits), "%02x", c);
        text += digits;
    }
    return text;
}

// The text of a saved CMemDataObject ("ItemsCount", "ItemName"n, "Item"n)
// with its values sorted by name, so that two objects with the same content
// give the same text whatever their table order.
inline std::string DumpSaved(const CRecordedValues& saved)
{
    std::map<std::string, std::string> items;
    const auto count = saved.find("ItemsCount");
    int n = 0;
    if (count != saved.end())
        std::memcpy(&n, count->second.bytes.data(), 4);
    for (int i = 0; i < n; ++i) {
        const auto name = saved.find("ItemName" + std::to_string(i));
        const auto item = saved.find("Item" + std::to_string(i));
        if (name == saved.end() || item == saved.end() || !item->second.nested) {
            items["<broken " + std::to_string(i) + ">"] = "";
            continue;
        }
        const CRecordedValues& cell = *item->second.nested;
        int type = -2;
        if (cell.count("type"))
            std::memcpy(&type, cell.at("type").bytes.data(), 4);
        std::string text = std::to_string(type) + ":";
        if (cell.count("value")) {
            const SRecorded& value = cell.at("value");
            text += value.nested ? "{" + DumpSaved(*value.nested) + "}" : Hex(value.bytes);
        }
        items[name->second.bytes] = text;
    }
    std::string text = "n=" + std::to_string(n);
    for (const auto& item : items)
        text += ";" + Hex(item.first) + "=" + item.second;
    return text;
}

// DumpSaved of what object saves.
inline std::string Dump(const CMemDataObject& object)
{
    CRecordingStream stream;
    object.Serialize(stream);
    return DumpSaved(stream.values);
}

// Writes a random tree of values of every kind; the same seed writes the same tree.
class CRandomTreeWriter : public ISerialize
{
public:
    CRandomTreeWriter(unsigned seed, int depth) : m_seed(seed), m_depth(depth) { }

    bool Serialize(IWriteDataStream& stream) const override
    {
        std::mt19937 random(m_seed);
        const int count = static_cast<int>(random() % 8);
        for (int i = 0; i < count; ++i) {
            const std::string name = "n" + RandomText(random, random() % 12, true);
            switch (random() % (m_depth > 0 ? 8 : 7)) {
            case 0: stream.WriteBool(name.c_str(), random() % 2 == 0); break;
            case 1: stream.WriteInt(name.c_str(), static_cast<int>(random())); break;
            case 2: {
                unsigned bits = random();
                float value;
                std::memcpy(&value, &bits, 4);
                stream.WriteFloat(name.c_str(), value);
                break;
            }
            case 3: {
                const unsigned long long bits = (static_cast<unsigned long long>(random()) << 32) | random();
                double value;
                std::memcpy(&value, &bits, 8);
                stream.WriteDouble(name.c_str(), value);
                break;
            }
            case 4: {
                const std::string text = RandomText(random, random() % 20, false);
                stream.WriteString(name.c_str(), random() % 10 == 0 ? nullptr : text.c_str());
                break;
            }
            case 5:
            case 6: {
                std::string bytes;
                const int size = static_cast<int>(random() % 40);
                for (int k = 0; k < size; ++k)
                    bytes += static_cast<char>(random());
                stream.WriteData(name.c_str(), bytes.data(), size);
                break;
            }
            default: stream.WriteObject(name.c_str(), CRandomTreeWriter(random(), m_depth - 1)); break;
            }
        }
        return true;
    }

private:
    // Printable names with XML's special characters among them; values of any byte but NUL.
    static std::string RandomText(std::mt19937& random, size_t length, bool printable)
    {
        static const char kCharacters[] = "abcXYZ019_-. <>&\"'#x;";
        std::string text;
        for (size_t k = 0; k < length; ++k) {
            if (printable)
                text += kCharacters[random() % (sizeof(kCharacters) - 1)];
            else
                text += static_cast<char>(1 + random() % 255);
        }
        return text;
    }

    unsigned m_seed;
    int m_depth;
};

// What the XML data object (root "Preset") writes of the random trees of depth 2 and seeds 1 to seeds, layout by
// layout.
inline std::vector<std::string> WrittenRandomTrees(unsigned seeds)
{
    std::vector<std::string> documents;
    for (int layout = 0; layout < 3; ++layout) {
        for (unsigned seed = 1; seed <= seeds; ++seed) {
            CMemDataObject tree;
            CRandomTreeWriter(seed, 2).Serialize(tree);
            Morvik::Serialization::CXmlDataObject xml("Preset", layout);
            tree.Serialize(xml);
            char* text = nullptr;
            if (xml.SaveToString(text))
                documents.push_back(text);
            delete[] text;
        }
    }
    return documents;
}

} // namespace SerializationTest
