/*
 * Checks an ELF file's own tables against its real length before anything maps it. The size comes
 * from seeking to the end, then only the ELF header and program headers are read, and one
 * overflow-safe range test is applied to both header tables and to the loadable segments. Failures
 * end in a CPlugHostError naming the path.
 */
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
    // Dividing first keeps the product below from wrapping to a small value that would pass; a
    // zero count skips the division.
    if (count != 0 && entrySize > UINT64_MAX / count)
        return false;
    const uint64_t bytes = count * entrySize;
    // Subtracting avoids overflow in offset + bytes, and needs offset <= size tested first. With
    // size 100, offset 90 and 20 bytes, 20 <= 10 fails.
    return offset <= size && bytes <= size - offset;
}

} // namespace

void CheckPlugInFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw CPlugHostError("cannot read plug-in file " + path + ": " + std::strerror(errno));
    // Only the header and the program headers are read; the size says the rest.
    Elf64_Ehdr header{};
    std::vector<Elf64_Phdr> segments;
    uint64_t size = 0;
    bool whole = std::fseek(file, 0, SEEK_END) == 0;
    const long end = whole ? std::ftell(file) : -1;
    whole = end >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (whole) {
        size = uint64_t(end);
        whole = std::fread(&header, sizeof(header), 1, file) == 1;
    }
    const std::string notPlugIn = "not a plug-in: " + path;
    // The table must fit in the file before its count sizes the vector. Otherwise segments stays
    // empty and a check below throws before the loop.
    if (whole && std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_phentsize == sizeof(Elf64_Phdr)
        && Inside(header.e_phoff, header.e_phnum, sizeof(Elf64_Phdr), size)) {
        segments.resize(header.e_phnum);
        whole = std::fseek(file, long(header.e_phoff), SEEK_SET) == 0
            && std::fread(segments.data(), sizeof(Elf64_Phdr), segments.size(), file) == segments.size();
    }
    std::fclose(file);
    if (!whole || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        throw CPlugHostError(notPlugIn + " (no ELF header)");
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_type != ET_DYN)
        throw CPlugHostError(notPlugIn + " (not a 64-bit little-endian shared object)");
    if (header.e_phentsize != sizeof(Elf64_Phdr) || !Inside(header.e_phoff, header.e_phnum, sizeof(Elf64_Phdr), size))
        throw CPlugHostError(notPlugIn + " (truncated: its program headers lie beyond the end)");
    // A section count of zero is accepted, whatever the other section fields hold.
    if (header.e_shnum != 0
        && (header.e_shentsize != sizeof(Elf64_Shdr)
            || !Inside(header.e_shoff, header.e_shnum, sizeof(Elf64_Shdr), size)))
        throw CPlugHostError(notPlugIn + " (truncated: its section headers lie beyond the end)");
    for (size_t i = 0; i < segments.size(); ++i) {
        // Tests p_filesz, not p_memsz: memory past the file's bytes, such as .bss, is zero-filled
        // and needs none in the file.
        if (segments[i].p_type == PT_LOAD && !Inside(segments[i].p_offset, 1, segments[i].p_filesz, size))
            throw CPlugHostError(notPlugIn + " (truncated: segment " + std::to_string(i) + " lies beyond the end)");
    }
}

} // namespace PlugHost
