// The error store's window seam: only the out-of-line destructor lives here.
#include "ErrorLogWindows.h"

CErrorLogWindows::~CErrorLogWindows() = default;
