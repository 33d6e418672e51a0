#include "Source/Common/Morvik/SkinEngine/Core/CSkinFileInputSource.h"

#include <xercesc/util/BinInputStream.hpp>

#include <utility>

namespace Morvik {
namespace SkinEngine {

namespace {

// The bytes of an open file, in order; closes it when it goes.
class CFileStream : public xercesc::BinInputStream
{
public:
    CFileStream(std::FILE* file, std::function<void(size_t)> counted)
        : m_file(file), m_counted(std::move(counted)), m_position(0)
    {
    }
    ~CFileStream() override { std::fclose(m_file); }
    CFileStream(const CFileStream&) = delete;
    CFileStream& operator=(const CFileStream&) = delete;

    XMLFilePos curPos() const override { return m_position; }
    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override
    {
        const size_t read = std::fread(toFill, 1, maxToRead, m_file);
        if (read > 0 && m_counted)
            m_counted(read);
        m_position += read;
        return read;
    }
    const XMLCh* getContentType() const override { return nullptr; }

private:
    std::FILE* m_file;
    std::function<void(size_t)> m_counted;
    XMLFilePos m_position;
};

} // namespace

// The reader names the document in its messages by this; the parser's own name the file.
CSkinFileInputSource::CSkinFileInputSource(std::FILE* file, std::function<void(size_t)> counted)
    : xercesc::InputSource("skin"), m_file(file), m_counted(std::move(counted))
{
}

CSkinFileInputSource::~CSkinFileInputSource()
{
    if (m_file)
        std::fclose(m_file);
}

xercesc::BinInputStream* CSkinFileInputSource::makeStream() const
{
    if (!m_file)
        return nullptr;
    std::FILE* file = m_file;
    m_file = nullptr;
    return new CFileStream(file, m_counted);
}

} // namespace SkinEngine
} // namespace Morvik
