/*
 * Converts between resource files and lists of entries, and loads such entries into the Resource
 * Manager. Reading takes the whole file into memory, parses it and only then adds the entries to
 * the current map, so a damaged file adds nothing. The builder goes the other way: its typed
 * methods lay out the bytes of one resource and pass them to Add, and Image writes the collected
 * entries in the layout the parser expects.
 */
#include "platform/carbon/ResourceFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/carbon/ResourceManager.h"

namespace {

// Exactly eight characters without a terminator, so sizeof gives the length to write and compare.
const char kMagic[8] = {'M', 'R', 'V', 'K', 'R', 'S', 'R', 'C'};

template <typename T>
void Append(std::vector<char>& out, T value)
{
    const char* bytes = reinterpret_cast<const char*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

// The length must fit in one byte, so longer text is cut: 300 characters are stored as the length
// 255 and the first 255 characters.
void AppendPascal(std::vector<char>& out, const std::string& text)
{
    const size_t n = std::min<size_t>(text.size(), 255);
    out.push_back(char(uint8_t(n)));
    out.insert(out.end(), text.begin(), text.begin() + long(n));
}

bool ReadFile(const char* path, std::vector<char>& out)
{
    if (!path)
        return false;
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        out.insert(out.end(), buffer, buffer + n);
    std::fclose(file);
    return true;
}

// The entries of a resource file: resFNotFound when it cannot be read, eofErr when it is not a whole resource file.
OSErr ReadEntries(const char* path, std::vector<SResourceEntry>& entries)
{
    std::vector<char> image;
    if (!ReadFile(path, image))
        return resFNotFound;
    if (!ParseResourceFile(image, entries))
        return eofErr;
    return noErr;
}

} // namespace

// On false, out may still hold the entries read before the damage, so use it only after true.
bool ParseResourceFile(const std::vector<char>& image, std::vector<SResourceEntry>& out)
{
    out.clear();
    size_t at = 0;
    auto take = [&](void* dst, size_t n) {
        // at never passes the end, so the subtraction can't wrap, whereas at + n could for a huge
        // n.
        if (image.size() - at < n)
            return false;
        std::memcpy(dst, image.data() + at, n);
        at += n;
        return true;
    };
    char magic[8];
    uint32_t count = 0;
    if (!take(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 || !take(&count, sizeof count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        SResourceEntry entry;
        uint32_t size = 0;
        if (!take(&entry.type, sizeof entry.type) || !take(&entry.id, sizeof entry.id) || !take(&size, sizeof size))
            return false;
        // The upper limit keeps the size within int32_t, to which the loaders below cast it.
        if (size > 0x7FFFFFFF || image.size() - at < size)
            return false;
        entry.data.assign(image.begin() + long(at), image.begin() + long(at + size));
        at += size;
        out.push_back(std::move(entry));
    }
    return at == image.size();
}

ResFileRefNum OpenResourceFile(const char* path)
{
    std::vector<SResourceEntry> entries;
    if (const OSErr err = ReadEntries(path, entries)) {
        SetResError(err);
        return -1;
    }
    // The map is opened only after the file has parsed, so an unreadable file leaves the current
    // map as it was.
    const ResFileRefNum ref = OpenEmptyResourceMap();
    if (ref <= 0)
        return -1;
    for (const SResourceEntry& e : entries)
        AddResourceData(e.type, e.id, e.data.data(), int32_t(e.data.size()));
    return ref;
}

// Adds to whichever map is current and stops at the first entry refused; entries added before it
// stay.
OSErr ReadResourceFile(const char* path)
{
    std::vector<SResourceEntry> entries;
    if (const OSErr err = ReadEntries(path, entries))
        return err;
    for (const SResourceEntry& e : entries)
        if (OSErr err = AddResourceData(e.type, e.id, e.data.data(), int32_t(e.data.size())))
            return err;
    return noErr;
}

// Keeps type and id unique within the image; a replaced resource keeps its original position.
void CResourceFileBuilder::Add(ResType type, ResID id, const std::vector<char>& data)
{
    for (SResourceEntry& e : m_entries) {
        if (e.type == type && e.id == id) {
            e.data = data;
            return;
        }
    }
    m_entries.push_back(SResourceEntry{type, id, data});
}

void CResourceFileBuilder::AddDialog(ResID id, const Rect& bounds, ResID itemListID)
{
    std::vector<char> data;
    Append(data, bounds);
    // Zero-fills everything between the bounds and byte 18, where the item list id must start.
    data.resize(18, 0); // procedure id, visible, close box, reference constant
    Append(data, itemListID);
    AppendPascal(data, "");
    Add(FourCharCode("DLOG"), id, data);
}

void CResourceFileBuilder::AddItemList(ResID id, const std::vector<SDialogItemSpec>& items)
{
    std::vector<char> data;
    // The count is stored less one: three items store 2, and an empty list stores -1.
    Append(data, int16_t(items.size() - 1));
    for (const SDialogItemSpec& item : items) {
        Append(data, uint32_t(0));
        Append(data, item.rect);
        data.push_back(char(item.type));
        const size_t n = std::min<size_t>(item.data.size(), 255);
        data.push_back(char(uint8_t(n)));
        data.insert(data.end(), item.data.begin(), item.data.begin() + long(n));
        // Odd data gets a padding byte that the length byte doesn't count: "Depth" stores length 5
        // and takes six bytes.
        if (n & 1)
            data.push_back(0);
    }
    Add(FourCharCode("DITL"), id, data);
}

void CResourceFileBuilder::AddOpaque(ResType type, ResID id, const std::string& content)
{
    Add(type, id, std::vector<char>(content.begin(), content.end()));
}

void CResourceFileBuilder::AddControl(ResID id, const Rect& rect, int16_t value, int16_t minimum, int16_t maximum,
    int16_t procID, const std::string& title)
{
    std::vector<char> data;
    Append(data, rect);
    Append(data, value);
    Append(data, int16_t(1));
    // The maximum comes before the minimum in the resource, the reverse of the parameter order.
    Append(data, maximum);
    Append(data, minimum);
    Append(data, procID);
    Append(data, int32_t(0));
    AppendPascal(data, title);
    Add(FourCharCode("CNTL"), id, data);
}

void CResourceFileBuilder::AddStringList(ResID id, const std::vector<std::string>& strings)
{
    std::vector<char> data;
    // Unlike the item list, this stores the count itself.
    Append(data, int16_t(strings.size()));
    for (const std::string& s : strings)
        AppendPascal(data, s);
    Add(FourCharCode("STR#"), id, data);
}

void CResourceFileBuilder::AddVersion(ResID id, const std::string& shortVersion, const std::string& longVersion)
{
    // The numbers stay zero; the short string's length byte is at offset 6.
    std::vector<char> data(6, 0);
    AppendPascal(data, shortVersion);
    AppendPascal(data, longVersion);
    Add(FourCharCode("vers"), id, data);
}

std::vector<char> CResourceFileBuilder::Image() const
{
    std::vector<char> image(kMagic, kMagic + sizeof kMagic);
    Append(image, uint32_t(m_entries.size()));
    for (const SResourceEntry& e : m_entries) {
        Append(image, e.type);
        Append(image, e.id);
        Append(image, uint32_t(e.data.size()));
        image.insert(image.end(), e.data.begin(), e.data.end());
    }
    return image;
}

bool CResourceFileBuilder::Write(const std::string& path) const
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const std::vector<char> image = Image();
    const bool ok = std::fwrite(image.data(), 1, image.size(), file) == image.size();
    // The file is closed even after a short write, and a failure to flush on closing also counts
    // as failure.
    return std::fclose(file) == 0 && ok;
}

std::string CResourceFileBuilder::ItemResourceID(int16_t id)
{
    // The explicit size matters because one of the bytes may be zero, as in id 128, where a C
    // string would end early.
    return std::string(reinterpret_cast<const char*>(&id), sizeof id);
}
