#pragma once

#include <xercesc/util/XMLString.hpp>

namespace Morvik {
namespace SkinEngine {

// A text transcoded from the XML reader's characters (the reader's library
// must be initialised).
class CTranscoded
{
public:
    explicit CTranscoded(const XMLCh* text) : m_text(text ? xercesc::XMLString::transcode(text) : nullptr) { }
    ~CTranscoded()
    {
        if (m_text)
            xercesc::XMLString::release(&m_text);
    }
    CTranscoded(const CTranscoded&) = delete;
    CTranscoded& operator=(const CTranscoded&) = delete;
    const char* Get() const { return m_text ? m_text : ""; }

private:
    char* m_text;
};

} // namespace SkinEngine
} // namespace Morvik
