#include "framework/foundation/serialization/CXmlDocHolder.h"

namespace Morvik {
namespace Serialization {

namespace {

// Text keeps its spaces: the library's white-space condensing is switched off
// once for the process, before the first document exists.
bool KeepWhiteSpace()
{
    static const bool done = (TiXmlBase::SetCondenseWhiteSpace(false), true);
    return done;
}

} // namespace

CXmlDocHolder::CXmlDocHolder(const char* rootName)
{
    KeepWhiteSpace();
    m_document.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
    m_document.LinkEndChild(new TiXmlElement(rootName != nullptr ? rootName : ""));
}

CXmlDocHolder::~CXmlDocHolder()
{
}

} // namespace Serialization
} // namespace Morvik
