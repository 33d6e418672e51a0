#pragma once

#include "framework/gui/osx/IDocumentLauncher.h"

namespace Morvik {
namespace GUI {

// Sets *folder to a new[] copy of the user's preferences folder (without a
// final "/"), or to null when the system names none.
void GetPreferencesFolder(char** folder);

// Opens a file or web address with the user's default application
// ("xdg-open" with the target as its one argument, never through a shell);
// true when the desktop's launcher started it (it is not waited for).
bool OpenWithDefaultApplication(const char* target);

// Replaces the launcher that OpenWithDefaultApplication uses (null restores
// the desktop's); returns the previous one. The launcher is not owned.
IDocumentLauncher* SetDocumentLauncher(IDocumentLauncher* launcher);

} // namespace GUI
} // namespace Morvik
