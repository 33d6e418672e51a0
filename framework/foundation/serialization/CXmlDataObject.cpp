#include "framework/foundation/serialization/CXmlDataObject.h"

#include "framework/foundation/serialization/XmlNesting.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

namespace Morvik {
namespace Serialization {

namespace {

// The whole file, with line ends normalised to LF as XML requires.
bool ReadFileText(const char* path, std::string& text)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    std::string raw;
    char chunk[4096];
    size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        raw.append(chunk, count);
    // A folder opens but does not read: that is a failure, not an empty file.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return false;
    text.clear();
    text.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r') {
            text += '\n';
            if (i + 1 < raw.size() && raw[i + 1] == '\n')
                ++i;
        } else {
            text += raw[i];
        }
    }
    return true;
}

} // namespace

CXmlDataObject::CXmlDataObject(const char* rootName, int layout)
    : CXmlDocHolder(rootName), CXmlBaseDataObject(m_document.RootElement(), layout)
{
}

CXmlDataObject::~CXmlDataObject()
{
}

void CXmlDataObject::Reset()
{
    SetElement(nullptr);
    m_document.Clear();
    m_document.ClearError();
}

bool CXmlDataObject::TakeParsedDocument()
{
    if (m_document.Error()) {
        // Nothing of a document that did not parse is kept.
        Reset();
        return false;
    }
    SetElement(m_document.RootElement());
    return GetElement() != nullptr;
}

bool CXmlDataObject::LoadFromFile(const char* path)
{
    Reset();
    std::string text;
    if (path == nullptr || !ReadFileText(path, text))
        return false;
    if (!IsXmlNestingWithin(text.data(), text.size(), kMaxXmlNesting, false))
        return false;
    m_document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    return TakeParsedDocument();
}

bool CXmlDataObject::LoadFromString(const char* text, int length)
{
    Reset();
    if (text == nullptr || length <= 0)
        return false;
    // The input ends at the first NUL: the library's stream reader never
    // gets past a NUL inside an element and would loop on it for ever.
    const void* nul = std::memchr(text, '\0', static_cast<size_t>(length));
    const size_t size = nul != nullptr ? static_cast<const char*>(nul) - text : static_cast<size_t>(length);
    if (!IsXmlNestingWithin(text, size, kMaxXmlNesting, true))
        return false;
    std::istringstream stream(std::string(text, size));
    stream >> m_document;
    return TakeParsedDocument();
}

bool CXmlDataObject::SaveToFile(const char* path) const
{
    if (path == nullptr)
        return false;
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr)
        return false;
    m_document.Print(file, 0);
    const bool failed = std::ferror(file) != 0;
    return std::fclose(file) == 0 && !failed;
}

bool CXmlDataObject::SaveToString(char*& text) const
{
    std::ostringstream stream;
    stream << m_document;
    if (stream.fail())
        return false;
    const std::string printed = stream.str();
    text = new char[printed.size() + 1];
    std::memcpy(text, printed.c_str(), printed.size() + 1);
    return true;
}

} // namespace Serialization
} // namespace Morvik
