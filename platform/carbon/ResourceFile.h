#pragma once
// The stand-in's resource file: "MRVKRSRC", a 32-bit count, then per resource
// its type (32-bit), id (16-bit), size (32-bit) and data. Numbers in the file
// and inside the resources are in the machine's byte order.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/carbon/MacTypes.h"

// One resource read from or written to a resource file.
struct SResourceEntry
{
    ResType type;
    ResID id;
    std::vector<char> data;
};

// Parses a resource file image; false for a bad header, a truncated entry or trailing bytes.
bool ParseResourceFile(const std::vector<char>& image, std::vector<SResourceEntry>& out);

// One dialog item for a 'DITL' resource.
struct SDialogItemSpec
{
    Rect rect; // relative to the list's top-left
    uint8_t type; // item kind, bit 7 set = disabled
    std::string data; // the text, or two bytes of a resource id (see ItemResourceID)
};

// Builds resource files for tests.
class CResourceFileBuilder
{
public:
    // Adds (or replaces) a resource with raw data.
    void Add(ResType type, ResID id, const std::vector<char>& data);
    // 'DLOG': window bounds, the item list id at byte 18.
    void AddDialog(ResID id, const Rect& bounds, ResID itemListID);
    // 'DITL': the items in order.
    void AddItemList(ResID id, const std::vector<SDialogItemSpec>& items);
    // 'ppat', 'PICT' or 'ICON' with a short recognisable content.
    void AddOpaque(ResType type, ResID id, const std::string& content);
    // 'CNTL': rectangle, value, visible, maximum, minimum, procedure id, reference, title.
    void AddControl(ResID id, const Rect& rect, int16_t value, int16_t minimum, int16_t maximum, int16_t procID,
        const std::string& title);
    // 'STR#': the strings in order (each cut at 255 characters).
    void AddStringList(ResID id, const std::vector<std::string>& strings);
    // 'vers': six bytes of numbers, then the short and the long version strings.
    void AddVersion(ResID id, const std::string& shortVersion, const std::string& longVersion);
    // The file's image.
    std::vector<char> Image() const;
    // Writes the image; false when the file cannot be written.
    bool Write(const std::string& path) const;

    // The data of an item that names a resource by a 16-bit id.
    static std::string ItemResourceID(int16_t id);

private:
    std::vector<SResourceEntry> m_entries;
};
