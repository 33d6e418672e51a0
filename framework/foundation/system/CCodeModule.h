#pragma once

namespace Morvik {
namespace System {

// The loaded code image (executable or shared object) that holds an address:
// its load address and its file path.
class CCodeModule
{
public:
    // The image that holds address, or the image of this code when address is null.
    static CCodeModule FromAddress(const void* address);

    // Looks up the image that holds address; when none is found, the path is
    // that of the main executable and the address stays as given. The main
    // program's path is always the executable's absolute path.
    explicit CCodeModule(const void* address);
    CCodeModule(const CCodeModule&) = delete;
    CCodeModule& operator=(const CCodeModule&) = delete;
    // Frees the path.
    ~CCodeModule();

    // The image's file path ("" when unknown).
    const char* GetPath() const;
    // The image's load address.
    const void* GetBaseAddress() const;
    // The part of the path after its last "/" (the whole path when it has none).
    const char* GetFileName() const;
    // Frees the path.
    void Destroy();

private:
    const void* m_baseAddress;
    char* m_path;
};

} // namespace System
} // namespace Morvik
