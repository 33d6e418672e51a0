#pragma once

#include "framework/foundation/core/CCharString.h"

namespace Morvik {
namespace System {

// A "/"-separated path text (backslashes are accepted on input and turned
// into "/" by Normalize). Copies handed out are array-new texts of at least
// one byte that the caller frees with array delete.
class CFilePath
{
public:
    // Path from a C text; null gives the empty path.
    explicit CFilePath(const char* path = nullptr);

    // The text ("" when empty).
    const char* GetString() const;
    // Hands the text to the caller (array-new, never null) and empties the path.
    char* Detach();
    // Adopts an array-new text as the new path; null empties it.
    void SetAttached(char* buffer);

    // Appends "/" unless the path is empty or ends with one, then the element.
    void AppendElement(const char* element);
    // Inserts text before the last "." of the path; no "." leaves it unchanged.
    void InsertBeforeExtension(const char* text);
    // Backslashes become "/" and repeated separators collapse to one.
    void Normalize();

    // Copy of the text after the last "/" (the whole text when there is none).
    char* GetFileNameCopy() const;
    // Copy of the text up to and including the last "/" ("" when there is none).
    char* GetFolderCopy() const;
    // The file name without the text from its last "." on.
    char* GetBaseNameCopy() const;

    // Cuts the base folder from the front when the path lies inside it, letter
    // case included; the path is normalised either way. True when it was cut.
    bool MakeRelativeTo(const char* basePath);
    // Puts the normalised base folder in front of a path that does not begin
    // with "/"; false (and unchanged) for such an absolute path.
    bool MakeAbsolute(const char* basePath);

private:
    Core::CCharString m_path;
};

} // namespace System
} // namespace Morvik
