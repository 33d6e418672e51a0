/*
 * Implements strings, URLs and bundles as heap objects over one counted base, so a single retain
 * and release pair serves all three. Paths pass from strings to URLs to bundles; a bundle just
 * records where its executable is, and dlopen waits for an explicit load or the first symbol
 * lookup. Bundles found by identifier stay in a registry that owns a reference to each, which lets
 * the lookup hand them out without giving one to the caller. One mutex guards that registry, the
 * extra folders and the identifier strings made on demand.
 */
#include "platform/corefoundation/CoreFoundation.h"

#include "platform/carbon/ResourceManager.h"
#include "platform/codemodule/CodeModule.h"

#include <atomic>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fstream>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <vector>

// Every object starts with its kind and reference count.
struct SCFObject
{
    enum EKind
    {
        kString,
        kURL,
        kBundle
    } kind;
    // Mutable because strings and URLs are handed around as pointers to const, yet retaining must
    // still change the count. It starts at 1, the creator's reference.
    mutable std::atomic<long> references;
    explicit SCFObject(EKind k) : kind(k), references(1) { }
    // Virtual because CFRelease deletes through this base, and a bundle has a library to close.
    virtual ~SCFObject() = default;
};

struct __CFString : SCFObject
{
    std::string text;
    explicit __CFString(std::string t) : SCFObject(kString), text(std::move(t)) { }
};

struct __CFURL : SCFObject
{
    std::string path;
    explicit __CFURL(std::string p) : SCFObject(kURL), path(std::move(p)) { }
};

struct __CFBundle : SCFObject
{
    std::string path; // folder or shared object
    std::string executable; // shared object to load
    std::string identifier; // may be empty
    void* handle = nullptr; // while loaded by CFBundleLoadExecutable
    CFStringRef identifierString = nullptr; // made on first request
    explicit __CFBundle(std::string p) : SCFObject(kBundle), path(std::move(p)) { }
    ~__CFBundle() override
    {
        // The last release also unloads the library, so symbols looked up through the bundle must
        // not be used after it.
        if (handle)
            dlclose(handle);
        CFRelease(identifierString);
    }
};

namespace {

// Bundles found by identifier, each with one reference of the registry,
// given back when the image holding the registry is unloaded.
struct SBundleRegistry
{
    std::vector<CFBundleRef> bundles;
    ~SBundleRegistry()
    {
        for (CFBundleRef bundle : bundles)
            CFRelease(bundle);
    }
};

// Not recursive: the functions that take it must not call one another while holding it.
std::mutex gLock;
std::vector<std::string> gExtraFolders;
SBundleRegistry gKnownBundles;

bool IsFolder(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Trailing slashes are dropped first: "/a/b/" gives "/a", "/a" gives "/", and a bare "a" gives
// ".".
std::string Parent(const std::string& path)
{
    std::string p = path;
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    const size_t slash = p.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : p.substr(0, slash);
}

std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Asks twice, first for the length and then for the text. A path of 12 characters is reported as
// 12 but needs 13 bytes with its NUL, which the final resize cuts off again. Failure gives an
// empty string.
std::string MainExecutablePath()
{
    uint32_t size = 0;
    Platform::GetExecutablePath(nullptr, &size);
    if (size == 0)
        return std::string();
    std::string path(size + 1, '\0');
    uint32_t capacity = size + 1;
    if (Platform::GetExecutablePath(&path[0], &capacity) != 0)
        return std::string();
    path.resize(size);
    return path;
}

// A bundle for a folder "Name.ext" (executable "Name", identifier file) or a
// shared object file (its own executable).
CFBundleRef MakeBundle(const std::string& path)
{
    if (!Exists(path))
        return nullptr;
    __CFBundle* bundle = new __CFBundle(path);
    if (IsFolder(path)) {
        // For "/x/Name.framework/" the slash is dropped, the last component is "Name.framework",
        // and the executable becomes "/x/Name.framework/Name".
        std::string name = path;
        while (name.size() > 1 && name.back() == '/')
            name.pop_back();
        name = name.substr(name.rfind('/') + 1);
        const size_t dot = name.rfind('.');
        // A dot in first place is part of the name, not the start of an extension.
        if (dot != std::string::npos && dot > 0)
            name = name.substr(0, dot);
        bundle->executable = Join(path, name);
        // Without this file the identifier stays empty, and such a bundle is not found by
        // identifier, since empty identifiers are turned away there.
        std::ifstream in(Join(path, "Identifier"));
        std::getline(in, bundle->identifier);
    } else {
        bundle->executable = path;
    }
    return bundle;
}

// The order is the search order, and the first match wins. Call it with gLock held, because it
// reads gExtraFolders.
std::vector<std::string> FrameworkFolders()
{
    std::vector<std::string> folders;
    const std::string exe = MainExecutablePath();
    if (!exe.empty())
        folders.push_back(Join(Parent(exe), "Frameworks"));
    folders.push_back(MORVIK_HOST_FRAMEWORKS_DIR);
    folders.insert(folders.end(), gExtraFolders.begin(), gExtraFolders.end());
    folders.push_back("/Library/Frameworks");
    return folders;
}

bool EnsureLoaded(CFBundleRef bundle)
{
    return bundle && (bundle->handle || CFBundleLoadExecutable(bundle));
}

} // namespace

extern "C" {

CFTypeRef CFRetain(CFTypeRef object)
{
    // The untyped pointer is taken as the base object, so SCFObject must stay the first base of
    // each object type.
    if (object)
        static_cast<const SCFObject*>(object)->references.fetch_add(1);
    return object;
}

void CFRelease(CFTypeRef object)
{
    if (!object)
        return;
    SCFObject* o = const_cast<SCFObject*>(static_cast<const SCFObject*>(object));
    // fetch_sub answers the count before the subtraction, so 1 means this was the last reference,
    // and just one thread can see it.
    if (o->references.fetch_sub(1) == 1)
        delete o;
}

CFIndex CFGetRetainCount(CFTypeRef object)
{
    return object ? static_cast<const SCFObject*>(object)->references.load() : 0;
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* text, CFStringEncoding)
{
    return text ? new __CFString(text) : nullptr;
}

CFStringRef CFStringCreateWithPascalString(CFAllocatorRef, const unsigned char* text, CFStringEncoding)
{
    return text ? new __CFString(std::string(reinterpret_cast<const char*>(text + 1), text[0])) : nullptr;
}

const char* CFStringGetCStringPtr(CFStringRef string, CFStringEncoding)
{
    return string ? string->text.c_str() : nullptr;
}

CFBundleBoolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex size, CFStringEncoding)
{
    // The size must exceed the length to leave room for the NUL: five bytes of text need a buffer
    // of six. On failure the buffer is untouched.
    if (!string || !buffer || size <= 0 || CFIndex(string->text.size()) >= size)
        return false;
    std::memcpy(buffer, string->text.c_str(), string->text.size() + 1);
    return true;
}

CFComparisonResult CFStringCompare(CFStringRef a, CFStringRef b, uint32_t)
{
    // A null string compares as an empty one, so null and "" are equal.
    const int c = std::strcmp(a ? a->text.c_str() : "", b ? b->text.c_str() : "");
    return c < 0 ? kCFCompareLessThan : (c > 0 ? kCFCompareGreaterThan : kCFCompareEqualTo);
}

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef path, CFURLPathStyle, CFBundleBoolean)
{
    if (!path || path->text.empty())
        return nullptr;
    return new __CFURL(path->text);
}

CFURLRef CFURLCreateCopyAppendingPathComponent(CFAllocatorRef, CFURLRef url, CFStringRef component, CFBundleBoolean)
{
    if (!url || !component)
        return nullptr;
    return new __CFURL(Join(url->path, component->text));
}

CFURLRef CFURLCreateCopyDeletingLastPathComponent(CFAllocatorRef, CFURLRef url)
{
    return url ? new __CFURL(Parent(url->path)) : nullptr;
}

CFBundleBoolean CFURLGetFileSystemRepresentation(CFURLRef url, CFBundleBoolean, uint8_t* buffer, CFIndex size)
{
    if (!url || !buffer || size <= 0 || CFIndex(url->path.size()) >= size)
        return false;
    std::memcpy(buffer, url->path.c_str(), url->path.size() + 1);
    return true;
}

CFBundleBoolean CFURLResourceIsReachable(CFURLRef url)
{
    return url && Exists(url->path);
}

CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef url)
{
    return url ? MakeBundle(url->path) : nullptr;
}

CFBundleRef CFBundleGetMainBundle()
{
    // Made once, on the first call. When the executable's path is unknown the entry is null, which
    // the registry's release ignores.
    static SBundleRegistry main{{MakeBundle(MainExecutablePath())}};
    return main.bundles[0];
}

CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef identifier)
{
    if (!identifier || identifier->text.empty())
        return nullptr;
    std::lock_guard<std::mutex> guard(gLock);
    // Known bundles come first, so repeated lookups give the same object and skip the folders.
    // Failures are not remembered; a folder added later can still supply the bundle.
    for (CFBundleRef known : gKnownBundles.bundles)
        if (known->identifier == identifier->text)
            return known;
    for (const std::string& folder : FrameworkFolders()) {
        DIR* dir = opendir(folder.c_str());
        if (!dir)
            continue;
        CFBundleRef found = nullptr;
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            const std::string suffix = ".framework";
            // The length test also passes over an entry named just ".framework", which has no name
            // in front of the suffix.
            if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            CFBundleRef candidate = MakeBundle(Join(folder, name));
            if (candidate && candidate->identifier == identifier->text) {
                found = candidate;
                break;
            }
            // The candidate may be null here, which CFRelease accepts.
            CFRelease(candidate);
        }
        closedir(dir);
        if (found) {
            // The reference from MakeBundle passes to the registry, so no retain is needed.
            gKnownBundles.bundles.push_back(found);
            return found;
        }
    }
    return nullptr;
}

CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle)
{
    return bundle ? new __CFURL(bundle->path) : nullptr;
}

CFStringRef CFBundleGetIdentifier(CFBundleRef bundle)
{
    if (!bundle || bundle->identifier.empty())
        return nullptr;
    std::lock_guard<std::mutex> guard(gLock);
    // The string is made once and belongs to the bundle, so callers must retain it if they need it
    // for longer than the bundle lives.
    if (!bundle->identifierString)
        bundle->identifierString = new __CFString(bundle->identifier);
    return bundle->identifierString;
}

CFBundleBoolean CFBundleLoadExecutable(CFBundleRef bundle)
{
    if (!bundle)
        return false;
    // An existing handle is reused, so one dlclose balances one dlopen however often this is
    // called. RTLD_NOW makes unresolved functions fail here and not at their first call;
    // RTLD_LOCAL keeps the symbols out of other libraries' lookups.
    if (!bundle->handle)
        bundle->handle = dlopen(bundle->executable.c_str(), RTLD_NOW | RTLD_LOCAL);
    return bundle->handle != nullptr;
}

CFBundleBoolean CFBundleIsExecutableLoaded(CFBundleRef bundle)
{
    return bundle && bundle->handle;
}

void CFBundleUnloadExecutable(CFBundleRef bundle)
{
    if (bundle && bundle->handle) {
        dlclose(bundle->handle);
        // Cleared so that the destructor does not close it again and the next symbol lookup loads
        // the executable anew.
        bundle->handle = nullptr;
    }
}

void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef name)
{
    if (!name || !EnsureLoaded(bundle))
        return nullptr;
    return dlsym(bundle->handle, name->text.c_str());
}

void* CFBundleGetDataPointerForName(CFBundleRef bundle, CFStringRef name)
{
    // dlsym does not tell functions from data, so one lookup serves both.
    return CFBundleGetFunctionPointerForName(bundle, name);
}

int16_t CFBundleOpenBundleResourceMap(CFBundleRef bundle)
{
    if (!bundle)
        return -1;
    // The bundle's resources: "Resources.rsrc" in a bundle folder, "<file>.rsrc" beside a bare module.
    const std::string file = IsFolder(bundle->path) ? Join(bundle->path, "Resources.rsrc") : bundle->path + ".rsrc";
    // A resource file that is absent or fails to open leads to the empty map below.
    if (Exists(file)) {
        const int16_t reference = OpenResourceFile(file.c_str());
        if (reference > 0)
            return reference;
    }
    return OpenEmptyResourceMap();
}

void CFBundleCloseBundleResourceMap(CFBundleRef bundle, int16_t refNum)
{
    if (bundle)
        CloseResFile(refNum);
}

// The folder is not checked here; one that cannot be opened is passed over during the search.
// Bundles already in the registry still come first.
void CFBundleAddFrameworkFolder(const char* path)
{
    if (!path || !*path)
        return;
    std::lock_guard<std::mutex> guard(gLock);
    gExtraFolders.push_back(path);
}

} // extern "C"
