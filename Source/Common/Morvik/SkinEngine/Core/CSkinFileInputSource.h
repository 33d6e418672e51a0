#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>

#include <xercesc/sax/InputSource.hpp>

namespace Morvik {
namespace SkinEngine {

// A skin file for the reader, opened by its name's own bytes. The reader
// would convert a name to its characters first and fail on one that is not
// in the locale's encoding, such as a folder named in another encoding than
// UTF-8: the file is opened here, and the reader only reads it.
class CSkinFileInputSource : public xercesc::InputSource
{
public:
    // Takes over the open file, read from its start. Each piece read is told
    // to counted (its bytes) before the reader gets it: counted may throw to
    // stop the reading.
    CSkinFileInputSource(std::FILE* file, std::function<void(size_t)> counted);
    // Closes the file unless a stream took it.
    ~CSkinFileInputSource() override;
    CSkinFileInputSource(const CSkinFileInputSource&) = delete;
    CSkinFileInputSource& operator=(const CSkinFileInputSource&) = delete;

    // A stream reading the file (it closes it); null once one was made.
    xercesc::BinInputStream* makeStream() const override;

private:
    mutable std::FILE* m_file;
    std::function<void(size_t)> m_counted;
};

} // namespace SkinEngine
} // namespace Morvik
