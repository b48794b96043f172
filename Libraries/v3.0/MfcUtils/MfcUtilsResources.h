// The library's own resources (the help dialog's template and icons),
// registered under the module name "QorMfcUtils" on first use.
#ifndef QOR_MFC_UTILS_RESOURCES_H
#define QOR_MFC_UTILS_RESOURCES_H

#include "QorMfc.h"

enum {
    IDD_QOR_HELP = 19000,
    IDC_QOR_HELP_BACK = 19001,
    IDC_QOR_HELP_FORWARD = 19002,
    IDC_QOR_HELP_HOME = 19003,
    IDC_QOR_HELP_FIND = 19004,
    IDI_QOR_HELP_BACK = 19002,
    IDI_QOR_HELP_FORWARD = 19003,
    IDI_QOR_HELP_HOME = 19004,
    IDI_QOR_HELP_FIND = 19005,
};

HINSTANCE QorMfcUtilsModule();

#endif
