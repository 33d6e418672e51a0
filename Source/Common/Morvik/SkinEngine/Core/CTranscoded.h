#pragma once

#include "framework/foundation/containers/CXMLNamedAttributes.h"

#include <memory>

namespace Morvik {
namespace SkinEngine {

// A text transcoded from the XML reader's characters (the reader's library
// must be initialised).
class CTranscoded
{
public:
    explicit CTranscoded(const XMLCh* text) : m_text(text ? CXMLNamedAttributes::Transcode(text) : nullptr) { }
    CTranscoded(const CTranscoded&) = delete;
    CTranscoded& operator=(const CTranscoded&) = delete;
    const char* Get() const { return m_text ? m_text.get() : ""; }

private:
    std::unique_ptr<char[]> m_text;
};

} // namespace SkinEngine
} // namespace Morvik
