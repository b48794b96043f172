// The error log's resources: the log and long-description templates, the
// type pictures of the list (on white) and of the long description (on
// magenta), and the status bar's type icons. Registered when the library
// loads, under its own module.
#ifndef QOR_ERROR_LOG_RESOURCES_H
#define QOR_ERROR_LOG_RESOURCES_H

#include "QorMfc.h"

enum {
    IDD_ERROR_LOG = 26000,
    IDD_ERROR_LONG_DESC = 26001,

    IDC_ERROR_REMOVE = 26000,
    IDC_ERROR_LIST = 26001,
    IDC_CLEAR_ERRORS = 26002,
    IDC_CLEAR_WARNINGS = 26003,
    IDC_CLEAR_NOTES = 26004,
    IDC_ERROR_DESCRIPTION = 26005,
    IDC_LONG_DESCRIPTION = 26006,
    IDC_LONG_MESSAGE = 26008,
    IDC_LONG_PICTURE = 26009,
    IDC_CLEAR_GROUP = 26010,

    IDB_ERROR_TYPES = 26003, // three 16 x 16 pictures on white: error, note, warning
    IDB_ERROR = 26004,       // large pictures on magenta
    IDB_WARNING = 26005,
    IDB_NOTE = 26006,

    IDI_ERROR_ICON = 26002,
    IDI_NOTE_ICON = 26003,
    IDI_WARNING_ICON = 26004,
};

// The colour a bitmap shows nothing in.
const COLORREF kQorErrorLogKey = RGB(255, 0, 255);

HINSTANCE QorErrorLogResourceModule();

#endif
