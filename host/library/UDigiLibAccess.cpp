/*
 * Loads a host framework at run time and fills a table of function pointers from routine names
 * that a derived class supplies. Load looks for the bundle by identifier, tries the file system
 * for one particular framework, then resolves each index through GetEntryName. The held bundle
 * keeps the pointers usable, so they must not be called after the object is destroyed. Load has to
 * succeed before ResolveEntry is called, since that looks names up in the bundle.
 */
#include "host/library/UDigiLibAccess.h"

#include "platform/hostsdk/HostErrorCodes.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/hostsdk/FicFrameworks.h"

#include <cstring>

namespace {
const unsigned char kDAEIdentifier[] = kFicDAEFrameworkID;
const char kDAEFileName[] = "DAE.framework";
// A Pascal string: the first byte, hexadecimal 14, is the length of the 20 characters after it and
// must change with the path.
const unsigned char kSystemFrameworks[] = "\x14/Library/Frameworks/";
} // namespace

// A negative count gives an empty table, and the loops in Load then do nothing.
UDigiLibAccess::UDigiLibAccess(int32_t entryCount, const unsigned char* identifier)
    : m_identifier(identifier)
    , m_entryCount(entryCount)
    , m_bundle(nullptr)
    , m_entries(size_t(entryCount > 0 ? entryCount : 0), nullptr)
    , m_nameBuffer{}
{
}

UDigiLibAccess::~UDigiLibAccess()
{
    if (m_bundle) {
        CFBundleUnloadExecutable(m_bundle);
        CFRelease(m_bundle);
        m_bundle = nullptr;
    }
}

// The name is built in a buffer shared by all lookups of this object, so it holds only until the
// next one. A row named "Open" becomes the byte 4 and four characters, without a terminator; names
// may have at most 255 bytes.
int16_t UDigiLibAccess::FindName(const SNameRow* rows, int32_t rowCount, int32_t index, const unsigned char** name)
{
    for (int32_t i = 0; i < rowCount; ++i) {
        if (rows[i].key == index) {
            const size_t length = std::strlen(rows[i].name);
            m_nameBuffer[0] = (unsigned char)length;
            std::memcpy(m_nameBuffer + 1, rows[i].name, length);
            if (name)
                *name = m_nameBuffer;
            return 0;
        }
    }
    return -1;
}

int16_t UDigiLibAccess::Load()
{
    const ResFileRefNum previous = CurResFile();
    int16_t result = LoadFrameworkByIdentifier();
    if (result != 0) {
        CFStringRef mine = CFStringCreateWithPascalString(kCFAllocatorDefault, m_identifier, kCFStringEncodingMacRoman);
        CFStringRef dae
            = CFStringCreateWithPascalString(kCFAllocatorDefault, kDAEIdentifier, kCFStringEncodingMacRoman);
        // Only the DAE framework has a fallback by file name; for others the first failure stands.
        if (CFStringCompare(mine, dae, 0) == kCFCompareEqualTo)
            result = LoadFrameworkByFileName(kDAEFileName);
        CFRelease(mine);
        CFRelease(dae);
    }
    if (result != 0) {
        m_bundle = nullptr;
        return result;
    }
    // ResolveEntry skips entries that are already set, so pointers from an earlier load must be
    // cleared first.
    for (int32_t i = 0; i < m_entryCount; ++i)
        m_entries[size_t(i)] = nullptr;
    // Results are ignored on purpose of the table: a missing routine leaves its entry null and
    // Load still answers 0, so callers must test each entry.
    for (int32_t i = 0; i < m_entryCount; ++i)
        ResolveEntry(i);
    UseResFile(previous);
    return 0;
}

int16_t UDigiLibAccess::ResolveEntry(int32_t index)
{
    if (m_entries[size_t(index)])
        return 0;
    const unsigned char* name = nullptr;
    if (GetEntryName(index, &name) != 0 || !name)
        return HostError::kNoRoutine;
    CFStringRef routine = CFStringCreateWithPascalString(kCFAllocatorDefault, name, kCFStringEncodingMacRoman);
    void* pointer = CFBundleGetFunctionPointerForName(m_bundle, routine);
    CFRelease(routine);
    if (!pointer)
        return HostError::kNoRoutine;
    m_entries[size_t(index)] = pointer;
    return 0;
}

int16_t UDigiLibAccess::LoadFrameworkByIdentifier()
{
    CFStringRef identifier
        = CFStringCreateWithPascalString(kCFAllocatorDefault, m_identifier, kCFStringEncodingMacRoman);
    CFBundleRef bundle = CFBundleGetBundleWithIdentifier(identifier);
    CFRelease(identifier);
    if (!bundle)
        return HostError::kFrameworkNotLoadable;
    m_bundle = bundle;
    // The bundle was obtained by a Get function and is not owned; without this retain the release
    // in the destructor would be one too many.
    CFRetain(m_bundle);
    if (!CFBundleLoadExecutable(m_bundle)) {
        CFRelease(m_bundle);
        m_bundle = nullptr;
        return HostError::kFrameworkNotLoadable;
    }
    return 0;
}

int16_t UDigiLibAccess::LoadFrameworkByFileName(const char* fileName)
{
    if (m_bundle)
        return 0;
    // Beside the host application first.
    CFURLRef mainURL = CFBundleCopyBundleURL(CFBundleGetMainBundle());
    // For a host at /Applications/Host.app this gives /Applications.
    CFURLRef hostFolder = CFURLCreateCopyDeletingLastPathComponent(kCFAllocatorDefault, mainURL);
    int16_t result
        = hostFolder ? LoadFrameworkFromFolder(hostFolder, fileName) : int16_t(HostError::kFrameworkFileMissing);
    CFRelease(hostFolder);
    CFRelease(mainURL);
    if (result == 0)
        return 0;
    // Then among the system's frameworks.
    CFStringRef path
        = CFStringCreateWithPascalString(kCFAllocatorDefault, kSystemFrameworks, kCFStringEncodingMacRoman);
    if (!path)
        return HostError::kFrameworkNotLoadable;
    CFURLRef system = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, path, kCFURLPOSIXPathStyle, true);
    CFRelease(path);
    if (!system)
        return HostError::kFrameworkNotLoadable;
    result = LoadFrameworkFromFolder(system, fileName);
    CFRelease(system);
    return result;
}

int16_t UDigiLibAccess::LoadFrameworkFromFolder(CFURLRef folder, const char* fileName)
{
    CFStringRef name = CFStringCreateWithCString(kCFAllocatorDefault, fileName, kCFStringEncodingUTF8);
    CFURLRef url = CFURLCreateCopyAppendingPathComponent(kCFAllocatorDefault, folder, name, true);
    CFRelease(name);
    // Tells a missing file from one that exists but cannot be loaded.
    if (!CFURLResourceIsReachable(url)) {
        CFRelease(url);
        return HostError::kFrameworkFileMissing;
    }
    // Comes from a Create function and is already owned, so no retain is needed here.
    m_bundle = CFBundleCreate(kCFAllocatorDefault, url);
    CFRelease(url);
    if (!m_bundle)
        return HostError::kFrameworkNotLoadable;
    if (!CFBundleLoadExecutable(m_bundle)) {
        CFRelease(m_bundle);
        m_bundle = nullptr;
        return HostError::kFrameworkNotLoadable;
    }
    return 0;
}
