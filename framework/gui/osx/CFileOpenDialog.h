#pragma once

#include "framework/gui/osx/CFileDialog.h"

namespace Morvik {
namespace GUI {
namespace Dialogs {

// Asks for a file to open.
class CFileOpenDialog : public CFileDialog
{
public:
    // Makes the open panel.
    CFileOpenDialog();

protected:
    // Runs the panel at the start folder and file with the allowed types.
    bool RunModal() override;
};

} // namespace Dialogs
} // namespace GUI
} // namespace Morvik
