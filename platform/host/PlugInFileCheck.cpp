#include "platform/host/PlugInFileCheck.h"

#include "platform/host/CPlugHostError.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <elf.h>
#include <vector>

namespace PlugHost {

namespace {

// A table of count entries of entrySize bytes at offset lies inside size.
bool Inside(uint64_t offset, uint64_t count, uint64_t entrySize, uint64_t size)
{
    if (count != 0 && entrySize > UINT64_MAX / count)
        return false;
    const uint64_t bytes = count * entrySize;
    return offset <= size && bytes <= size - offset;
}

} // namespace

void CheckPlugInFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw CPlugHostError("cannot read plug-in file " + path + ": " + std::strerror(errno));
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + count);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed)
        throw CPlugHostError("cannot read plug-in file " + path + ": " + std::strerror(error));

    const std::string notPlugIn = "not a plug-in: " + path;
    Elf64_Ehdr header;
    if (bytes.size() < sizeof(header) || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0)
        throw CPlugHostError(notPlugIn + " (no ELF header)");
    std::memcpy(&header, bytes.data(), sizeof(header));
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_type != ET_DYN)
        throw CPlugHostError(notPlugIn + " (not a 64-bit little-endian shared object)");
    const uint64_t size = bytes.size();
    if (header.e_phentsize != sizeof(Elf64_Phdr) || !Inside(header.e_phoff, header.e_phnum, sizeof(Elf64_Phdr), size))
        throw CPlugHostError(notPlugIn + " (truncated: its program headers lie beyond the end)");
    if (header.e_shnum != 0
        && (header.e_shentsize != sizeof(Elf64_Shdr)
            || !Inside(header.e_shoff, header.e_shnum, sizeof(Elf64_Shdr), size)))
        throw CPlugHostError(notPlugIn + " (truncated: its section headers lie beyond the end)");
    for (uint16_t i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        std::memcpy(&segment, bytes.data() + header.e_phoff + uint64_t(i) * sizeof(segment), sizeof(segment));
        if (segment.p_type == PT_LOAD && !Inside(segment.p_offset, 1, segment.p_filesz, size))
            throw CPlugHostError(notPlugIn + " (truncated: segment " + std::to_string(i) + " lies beyond the end)");
    }
}

} // namespace PlugHost
