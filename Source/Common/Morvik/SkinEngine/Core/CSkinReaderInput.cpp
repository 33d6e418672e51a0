/*
 * Serves a byte string held in memory to the XML reader through streams that each keep their own
 * position, so a new stream starts at the first byte. The callback and its context pass from the
 * input source to the stream; both classes refer to the string and copy none of it up front.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CSkinReaderInput.h"

#include <xercesc/util/BinInputStream.hpp>

#include <algorithm>
#include <cstring>

namespace Morvik {
namespace SkinEngine {

namespace {

class CPieceStream : public xercesc::BinInputStream
{
public:
    CPieceStream(const std::string& bytes, void (*beforePiece)(void*), void* context)
        : m_bytes(bytes), m_beforePiece(beforePiece), m_context(context)
    {
    }

    XMLFilePos curPos() const override { return m_position; }

    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override
    {
        // Not before the first: the reader asks for it while it is being made, where nothing may be thrown.
        if (m_position > 0 && m_position < m_bytes.size() && m_beforePiece)
            m_beforePiece(m_context);
        // The smallest bound wins: 100,000 bytes read into a larger buffer come as 65,536, then
        // 34,464, then 0, which tells the reader the input has ended.
        const size_t count
            = std::min({static_cast<size_t>(maxToRead), CSkinReaderInput::kPieceBytes, m_bytes.size() - m_position});
        std::memcpy(toFill, m_bytes.data() + m_position, count);
        m_position += count;
        return count;
    }

    const XMLCh* getContentType() const override { return nullptr; }

private:
    const std::string& m_bytes;
    void (*m_beforePiece)(void*);
    void* m_context;
    size_t m_position = 0;
};

} // namespace

CSkinReaderInput::CSkinReaderInput(
    const std::string& bytes, const char* id, void (*beforePiece)(void* context), void* context)
    : xercesc::InputSource(id), m_bytes(bytes), m_beforePiece(beforePiece), m_context(context)
{
}

xercesc::BinInputStream* CSkinReaderInput::makeStream() const
{
    return new CPieceStream(m_bytes, m_beforePiece, m_context);
}

} // namespace SkinEngine
} // namespace Morvik
