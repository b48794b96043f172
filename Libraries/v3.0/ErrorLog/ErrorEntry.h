// One stored report of the error log: its first line, the long description,
// the time it was made and its type.
#ifndef QOR_ERROR_ENTRY_H
#define QOR_ERROR_ENTRY_H

#include <cstdint>
#include <string>

struct SErrorEntry {
    enum EType { Error = 1, Warning = 2, Note = 3 };

    std::string m_strMessage;
    std::string m_strDescription;
    std::string m_strTime;
    int32_t m_nType = Error;
};

#endif
