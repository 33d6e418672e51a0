#include "framework/foundation/serialization/CXmlDataObject.h"

#include "framework/foundation/serialization/XmlDocumentCheck.h"
#include "framework/foundation/serialization/XmlPieceParse.h"
#include "framework/foundation/system/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Morvik {
namespace Serialization {

namespace {

// The whole of a regular file of at most kMaxXmlBytes, read in pieces of
// kXmlPieceBytes with stop asked before each. Anything else (a folder, a
// device such as /dev/zero, a named pipe) is refused without waiting: a pipe
// is opened without blocking and never read.
bool ReadRegularFile(const char* path, std::string& raw, const Core::CStopCheck& stop)
{
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status;
    bool ok = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size >= 0
        && static_cast<unsigned long long>(status.st_size) <= kMaxXmlBytes;
    raw.clear();
    if (ok)
        raw.reserve(static_cast<size_t>(status.st_size));
    char chunk[16384];
    for (size_t sinceAsked = kXmlPieceBytes; ok; sinceAsked += sizeof(chunk)) {
        if (sinceAsked >= kXmlPieceBytes) {
            sinceAsked = 0;
            ok = !stop.IsAsked();
            if (!ok)
                break;
        }
        const ssize_t count = ::read(descriptor, chunk, sizeof(chunk));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            ok = count == 0;
            break;
        }
        raw.append(chunk, static_cast<size_t>(count));
        // A file that grows while it is read still gets no further.
        ok = raw.size() <= kMaxXmlBytes;
    }
    ::close(descriptor);
    return ok;
}

// Line ends normalised to LF as XML requires, except inside CDATA sections,
// which keep the carriage returns of the texts written there. Comments are
// followed only so that a CDATA opening inside one is not taken for one.
void NormaliseLineEnds(const std::string& raw, std::string& text)
{
    text.clear();
    text.reserve(raw.size());
    const char* keepUntil = nullptr;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (keepUntil == nullptr && raw[i] == '<') {
            if (raw.compare(i, 9, "<![CDATA[") == 0)
                keepUntil = "]]>";
            else if (raw.compare(i, 4, "<!--") == 0)
                keepUntil = "-->";
        } else if (keepUntil != nullptr && raw.compare(i, 3, keepUntil) == 0) {
            keepUntil = nullptr;
        }
        if (raw[i] == '\r' && (keepUntil == nullptr || std::strcmp(keepUntil, "-->") == 0)) {
            text += '\n';
            if (i + 1 < raw.size() && raw[i + 1] == '\n')
                ++i;
        } else {
            text += raw[i];
        }
    }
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

bool CXmlDataObject::ParseChecked(
    const char* text, size_t length, bool firstElementOnly, const Core::CStopCheck& stop, const FAdmitDocument* admit)
{
    // Both roads parse the same way, and only what the check has read.
    size_t parseLength = 0;
    SXmlDocumentCounts counts;
    if (!CheckXmlDocument(text, length, firstElementOnly, parseLength, counts, stop))
        return false;
    if (admit && !(*admit)(parseLength, counts))
        return false;
    if (ParseXmlInPieces(m_document, text, parseLength, kXmlPieceBytes, stop) != EXmlPieces::kRead) {
        // Nothing of a document that did not parse, or whose parse a stop cut, is kept.
        Reset();
        return false;
    }
    SetElement(m_document.RootElement());
    return GetElement() != nullptr;
}

bool CXmlDataObject::LoadFromFile(const char* path, const Core::CStopCheck& stop)
{
    return LoadFromFile(path, stop, FAdmitDocument());
}

bool CXmlDataObject::LoadFromFile(const char* path, const Core::CStopCheck& stop, const FAdmitDocument& admit)
{
    Reset();
    std::string raw;
    return ReadFile(path, raw, stop) && LoadFileBytes(raw, stop, admit ? &admit : nullptr);
}

bool CXmlDataObject::ReadFile(const char* path, std::string& bytes, const Core::CStopCheck& stop)
{
    return path != nullptr && ReadRegularFile(path, bytes, stop);
}

bool CXmlDataObject::LoadFromFileBytes(const std::string& bytes, const Core::CStopCheck& stop)
{
    return LoadFileBytes(bytes, stop, nullptr);
}

bool CXmlDataObject::LoadFileBytes(const std::string& bytes, const Core::CStopCheck& stop, const FAdmitDocument* admit)
{
    Reset();
    // Most files hold no carriage return: read as they are.
    if (bytes.find('\r') == std::string::npos)
        return ParseChecked(bytes.data(), bytes.size(), false, stop, admit);
    std::string text;
    NormaliseLineEnds(bytes, text);
    return ParseChecked(text.data(), text.size(), false, stop, admit);
}

bool CXmlDataObject::LoadFromString(const char* text, int length, const Core::CStopCheck& stop)
{
    return LoadFromString(text, length, stop, FAdmitDocument());
}

bool CXmlDataObject::LoadFromString(
    const char* text, int length, const Core::CStopCheck& stop, const FAdmitDocument& admit)
{
    Reset();
    if (text == nullptr || length <= 0)
        return false;
    return ParseChecked(text, static_cast<size_t>(length), true, stop, admit ? &admit : nullptr);
}

std::unique_ptr<const CXmlBaseDataObject> CXmlDataObject::NewReader() const
{
    return std::make_unique<const CXmlBaseDataObject>(GetElement(), GetLayout());
}

bool CXmlDataObject::Print(std::string& text) const
{
    char* printed = nullptr;
    size_t size = 0;
    std::FILE* memory = open_memstream(&printed, &size);
    if (!memory)
        return false;
    m_document.Print(memory, 0);
    const bool ok = std::ferror(memory) == 0;
    std::fclose(memory);
    const std::unique_ptr<char, decltype(&std::free)> owned(printed, &std::free);
    text.assign(ok ? printed : "", ok ? size : 0);
    return ok;
}

bool CXmlDataObject::SaveToFile(const char* path) const
{
    return SaveToFile(path, FAdmitDocument());
}

bool CXmlDataObject::SaveToFile(const char* path, const FAdmitDocument& admit) const
{
    // Printed first: a document LoadFromFile would refuse is not written, and
    // the file keeps what it held.
    std::string text;
    if (!Print(text) || text.size() > kMaxXmlBytes)
        return false;
    if (admit) {
        size_t parseLength = 0;
        SXmlDocumentCounts counts;
        if (!CheckXmlDocument(text.data(), text.size(), false, parseLength, counts, Core::CStopCheck::ReadWhole())
            || !admit(parseLength, counts))
            return false;
    }
    return System::ReplaceFile(
        path, [&](std::FILE& file) { return std::fwrite(text.data(), 1, text.size(), &file) == text.size(); });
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
