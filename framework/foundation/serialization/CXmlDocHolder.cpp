/*
 * Builds a new document from a declaration and a root, both handed to TinyXML, which then owns the
 * nodes.
 */
#include "framework/foundation/serialization/CXmlDocHolder.h"

namespace Morvik {
namespace Serialization {

CXmlDocHolder::CXmlDocHolder(const char* rootName)
{
    m_document.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
    m_document.LinkEndChild(new TiXmlElement(rootName != nullptr ? rootName : ""));
}

CXmlDocHolder::~CXmlDocHolder()
{
}

} // namespace Serialization
} // namespace Morvik
