#pragma once

#include <tinyxml.h>

namespace Morvik {
namespace Serialization {

// Owns one XML document, created with a declaration (version "1.0", encoding
// "utf-8", no standalone) and an empty root element.
class CXmlDocHolder
{
public:
    // A document whose root element is named rootName.
    explicit CXmlDocHolder(const char* rootName);
    // Destroys the document and every node in it.
    virtual ~CXmlDocHolder();

    CXmlDocHolder(const CXmlDocHolder&) = delete;
    CXmlDocHolder& operator=(const CXmlDocHolder&) = delete;

protected:
    TiXmlDocument m_document;
};

} // namespace Serialization
} // namespace Morvik
