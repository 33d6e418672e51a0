#pragma once
// Stand-in for the bundles, strings and URLs of Core Foundation, over the
// dynamic loader. Objects are reference counted; Create and Copy functions
// hand out a reference the caller releases, Get functions do not.
//
// A bundle is a folder or a single shared object. A folder "Name.ext" holds
// its executable as "Name" and may hold a file "Identifier" with its bundle
// identifier on the first line. A shared object file is its own executable.
// Bundles are found by identifier among the "*.framework" folders of the
// framework folders: "Frameworks" beside the main executable, the folder
// given with CFBundleAddFrameworkFolder, then "/Library/Frameworks".
#include <cstdint>

extern "C" {

typedef const void* CFTypeRef;
typedef const struct __CFString* CFStringRef;
typedef const struct __CFURL* CFURLRef;
typedef struct __CFBundle* CFBundleRef;
typedef const struct __CFAllocator* CFAllocatorRef;
typedef long CFIndex;
typedef uint32_t CFStringEncoding;
typedef uint8_t CFBundleBoolean;

enum : CFStringEncoding
{
    kCFStringEncodingMacRoman = 0,
    kCFStringEncodingUTF8 = 0x08000100
};
enum CFComparisonResult : CFIndex
{
    kCFCompareLessThan = -1,
    kCFCompareEqualTo = 0,
    kCFCompareGreaterThan = 1
};
enum CFURLPathStyle : CFIndex
{
    kCFURLPOSIXPathStyle = 0
};

#define kCFAllocatorDefault ((CFAllocatorRef)0)

// Adds a reference; returns the object. Null is ignored.
CFTypeRef CFRetain(CFTypeRef object);
// Drops a reference; the object is freed with the last one. Null is ignored.
void CFRelease(CFTypeRef object);
// The current number of references (0 for null).
CFIndex CFGetRetainCount(CFTypeRef object);

// A string from a NUL-terminated text (null for a null text).
CFStringRef CFStringCreateWithCString(CFAllocatorRef allocator, const char* text, CFStringEncoding encoding);
// A string from a Pascal string (null for a null text).
CFStringRef CFStringCreateWithPascalString(
    CFAllocatorRef allocator, const unsigned char* text, CFStringEncoding encoding);
// The string's text, or null when the string is null.
const char* CFStringGetCStringPtr(CFStringRef string, CFStringEncoding encoding);
// Copies the text with its NUL into buffer; false when it does not fit.
CFBundleBoolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex size, CFStringEncoding encoding);
// Byte-wise comparison of two strings.
CFComparisonResult CFStringCompare(CFStringRef a, CFStringRef b, uint32_t options);

// A file URL for a POSIX path (null for a null or empty path).
CFURLRef CFURLCreateWithFileSystemPath(
    CFAllocatorRef allocator, CFStringRef path, CFURLPathStyle style, CFBundleBoolean isDirectory);
// The URL with one more path component.
CFURLRef CFURLCreateCopyAppendingPathComponent(
    CFAllocatorRef allocator, CFURLRef url, CFStringRef component, CFBundleBoolean isDirectory);
// The URL without its last path component.
CFURLRef CFURLCreateCopyDeletingLastPathComponent(CFAllocatorRef allocator, CFURLRef url);
// Copies the URL's path with its NUL into buffer; false when it does not fit.
CFBundleBoolean CFURLGetFileSystemRepresentation(
    CFURLRef url, CFBundleBoolean resolveAgainstBase, uint8_t* buffer, CFIndex size);
// True when the URL names an existing file or folder (stands in for resolving a file reference).
CFBundleBoolean CFURLResourceIsReachable(CFURLRef url);

// A bundle for a folder or shared object (null when nothing exists there).
CFBundleRef CFBundleCreate(CFAllocatorRef allocator, CFURLRef url);
// The bundle of the main executable.
CFBundleRef CFBundleGetMainBundle();
// A bundle found by its identifier in the framework folders (not retained for the caller).
CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef identifier);
// The bundle's folder or file.
CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle);
// The bundle's identifier, or null.
CFStringRef CFBundleGetIdentifier(CFBundleRef bundle);
// Loads the bundle's executable (once); false when it cannot be loaded.
CFBundleBoolean CFBundleLoadExecutable(CFBundleRef bundle);
// True while the executable is loaded.
CFBundleBoolean CFBundleIsExecutableLoaded(CFBundleRef bundle);
// Unloads the executable that CFBundleLoadExecutable loaded.
void CFBundleUnloadExecutable(CFBundleRef bundle);
// A function of the executable by name, loading it first; null when absent.
void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef name);
// A data symbol of the executable by name, loading it first; null when absent.
void* CFBundleGetDataPointerForName(CFBundleRef bundle, CFStringRef name);
// Opens the bundle's resource map and returns its reference, or -1: the resource file "Resources.rsrc"
// of a bundle folder, or "<module>.rsrc" beside a bare module, when there is one; else an empty map.
int16_t CFBundleOpenBundleResourceMap(CFBundleRef bundle);
// Closes a map opened by CFBundleOpenBundleResourceMap.
void CFBundleCloseBundleResourceMap(CFBundleRef bundle, int16_t refNum);

// Adds a folder searched for "*.framework" bundles by identifier (before /Library/Frameworks).
void CFBundleAddFrameworkFolder(const char* path);

} // extern "C"
