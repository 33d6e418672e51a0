#pragma once
// Access to one of the host's frameworks, bound at run time: locates the
// framework bundle, loads its executable and resolves a fixed table of
// routine names into function pointers.
#include "platform/corefoundation/CoreFoundation.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Base of the accessors of the host's frameworks.
class UDigiLibAccess
{
public:
    // One row of a name table: the entry index and the routine's name.
    struct SNameRow
    {
        int32_t key;
        const char* name;
    };

    // Stores the entry count and the framework's bundle identifier (a Pascal string).
    UDigiLibAccess(int32_t entryCount, const unsigned char* identifier);
    // Unloads and releases the framework's bundle.
    virtual ~UDigiLibAccess();

    // 0 and the Pascal-string name of the routine at index, or -1 when the index has no name.
    virtual int16_t GetEntryName(int32_t index, const unsigned char** name) = 0;

    // Locates and loads the framework, then resolves every entry; 0 or the locating code.
    int16_t Load();
    // Resolves one entry; 0, or -9007 when it has no name or the framework lacks it.
    int16_t ResolveEntry(int32_t index);
    // The routine at index (null when unresolved); the index is trusted.
    void* GetEntry(int32_t index) const { return m_entries[size_t(index)]; }
    // True while the framework's bundle is held.
    bool IsLoaded() const { return m_bundle != nullptr; }

protected:
    // Looks the index up in a name table; the name is returned as a Pascal string.
    int16_t FindName(const SNameRow* rows, int32_t rowCount, int32_t index, const unsigned char** name);

private:
    int16_t LoadFrameworkByIdentifier();
    int16_t LoadFrameworkByFileName(const char* fileName);
    int16_t LoadFrameworkFromFolder(CFURLRef folder, const char* fileName);

    const unsigned char* m_identifier;
    int32_t m_entryCount;
    CFBundleRef m_bundle;
    std::vector<void*> m_entries;
    unsigned char m_nameBuffer[256];
};
