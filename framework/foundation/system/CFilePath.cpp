#include "framework/foundation/system/CFilePath.h"

#include <cstring>

namespace Morvik {
namespace System {

namespace {
// Array-new copy of count characters of text, NUL-terminated.
char* CopyRange(const char* text, int count)
{
    if (count < 0)
        count = 0;
    char* copy = new char[size_t(count) + 1];
    std::memcpy(copy, text, size_t(count));
    copy[count] = '\0';
    return copy;
}
} // namespace

CFilePath::CFilePath(const char* path) : m_path(path)
{
}

const char* CFilePath::GetString() const
{
    return m_path.GetString();
}

char* CFilePath::Detach()
{
    char* text = m_path.GetLength() > 0 ? m_path.Detach() : nullptr;
    m_path.Clear();
    // Callers store the result as a path: hand out "" rather than null.
    return text ? text : CopyRange("", 0);
}

void CFilePath::SetAttached(char* buffer)
{
    m_path.SetAttached(buffer);
}

void CFilePath::AppendElement(const char* element)
{
    const int length = m_path.GetLength();
    if (length > 0 && m_path.GetString()[length - 1] != '/')
        m_path.Append("/");
    m_path.Append(element);
}

void CFilePath::InsertBeforeExtension(const char* text)
{
    if (!text)
        return;
    const int dot = m_path.ReverseFindChar('.');
    if (dot >= 0)
        m_path.Insert(text, dot);
}

void CFilePath::Normalize()
{
    // Most paths are normal already: they are left as they are, uncopied.
    if (!std::strchr(m_path.GetString(), '\\') && !std::strstr(m_path.GetString(), "//"))
        return;
    m_path.Replace("\\", "/");
    const char* text = m_path.GetString();
    Core::CCharString result;
    if (text[0] == '/')
        result.Append("/");
    const char* element = text;
    for (const char* p = text; *p; ++p) {
        if (*p != '/')
            continue;
        if (p > element) {
            result.AppendBuffer(element, int(p - element));
            result.Append("/");
        }
        element = p + 1;
    }
    result.Append(element);
    m_path = result;
}

char* CFilePath::GetFileNameCopy() const
{
    const int slash = m_path.ReverseFindChar('/');
    const char* name = m_path.GetString() + slash + 1;
    return CopyRange(name, int(std::strlen(name)));
}

char* CFilePath::GetFolderCopy() const
{
    const int slash = m_path.ReverseFindChar('/');
    return CopyRange(m_path.GetString(), slash + 1);
}

char* CFilePath::GetBaseNameCopy() const
{
    char* name = GetFileNameCopy();
    if (char* dot = std::strrchr(name, '.'))
        *dot = '\0';
    return name;
}

bool CFilePath::MakeRelativeTo(const char* basePath)
{
    Normalize();
    // An empty base would turn every absolute path into a relative one.
    if (!basePath || !basePath[0])
        return false;
    CFilePath prefix(basePath);
    prefix.m_path.Append("\\");
    prefix.Normalize();

    // Case counts: on a file system that tells "Data" from "data", a path cut at the wrong folder would not
    // find its file again.
    const int prefixLength = prefix.m_path.GetLength();
    if (std::strncmp(m_path.GetString(), prefix.GetString(), size_t(prefixLength)) != 0)
        return false;
    Core::CCharString rest(m_path.GetString() + prefixLength);
    m_path = rest;
    return true;
}

bool CFilePath::MakeAbsolute(const char* basePath)
{
    if (m_path.GetString()[0] == '/')
        return false;
    CFilePath absolute(basePath);
    absolute.Normalize();
    absolute.AppendElement(m_path.GetString());
    m_path = absolute.m_path;
    return true;
}

} // namespace System
} // namespace Morvik
