#pragma once

#include <xercesc/sax/InputSource.hpp>

#include <cstddef>
#include <string>

namespace Morvik {
namespace SkinEngine {

// A file's bytes handed to the XML reader a piece of at most kPieceBytes at a
// time, beforePiece(context) called before each but the first: one node of
// the file (a comment of megabytes) is no longer one step of the reading, and
// beforePiece may end it by throwing. The bytes must outlive the reading.
class CSkinReaderInput : public xercesc::InputSource
{
public:
    // About a millisecond of the reader's work in a long comment.
    static constexpr size_t kPieceBytes = 64 * 1024;

    // The reader names the document id in its messages.
    CSkinReaderInput(const std::string& bytes, const char* id, void (*beforePiece)(void* context), void* context);

    xercesc::BinInputStream* makeStream() const override;

private:
    const std::string& m_bytes;
    void (*m_beforePiece)(void*);
    void* m_context;
};

} // namespace SkinEngine
} // namespace Morvik
