#pragma once

#include "framework/foundation/core/CStopCheck.h"

#include <cstddef>
#include <tinyxml.h>

namespace Morvik {
namespace Serialization {

// The bytes the XML reader is handed at once when a document is read in
// pieces: 1.4 to 28 ms of its work on a loaded machine, 8 ms in ordinary
// elements (BM_XmlParsePiece, eight helpers' builds on eight cores). Only a
// single node larger than this (one text or start tag) is handed at once
// whole; a longer comment, which carries no data, is linked as the reader
// would read it, never handed to it.
const size_t kXmlPieceBytes = 64 * 1024;

// What reading a document in pieces came to.
enum class EXmlPieces
{
    kRead,
    // The reader reported an error (kept in the document).
    kFailed,
    // The stop check answered yes between two pieces.
    kStopped,
};

// Reads the first length bytes of text, which CheckXmlDocument accepted as a
// whole document, into document (empty) as one parse of them would, but a
// piece of about pieceBytes at a time, each piece whole nodes: the nodes
// between large elements, and each large element's start tag, then its
// content in pieces of its own. stop is asked before each piece, so reading
// ends within a piece of a stop however large the document (what was read
// stays in document).
EXmlPieces ParseXmlInPieces(
    TiXmlDocument& document, const char* text, size_t length, size_t pieceBytes, const Core::CStopCheck& stop);

} // namespace Serialization
} // namespace Morvik
