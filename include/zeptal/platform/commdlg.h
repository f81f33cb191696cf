// The common dialogs stand-in: the file dialogs.
#pragma once

#include <zeptal/platform/commdlg/file_dialog.h>
