// The error store's window seam: the out-of-line destructor and defaults.
#include "ErrorLogWindows.h"

CErrorLogWindows::~CErrorLogWindows() = default;

CErrorLogDialog* CErrorLogWindows::GetLogDialog() { return nullptr; }
