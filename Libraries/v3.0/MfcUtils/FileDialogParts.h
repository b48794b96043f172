// What the file and folder choosers do apart from any dialog: the filter
// in its bar-separated form turned into the dialog's NUL-separated one, the
// walk over a multiple selection, and the parts of a chosen path.
#ifndef QOR_FILE_DIALOG_PARTS_H
#define QOR_FILE_DIALOG_PARTS_H

#include <cstddef>
#include <string>

// Every '|' becomes a NUL, up to and including the first pair of bars, for
// at most 1024 characters and never past the text's end; then two NULs
// close the list. Null gives "".
std::string QorConvertFilter(const char* filter);

// One step of GetNextPathName over a selection buffer of bufferSize bytes:
// entries are separated by NULs (explorer style) or blanks; the first entry
// of a multiple selection is the folder. pos starts at 0 and becomes
// std::string::npos after the last path. Never reads at or past
// bufferSize; false (pos npos) when pos is already npos or past the buffer.
bool QorNextPathName(const char* buffer, size_t bufferSize, bool multiple, bool explorer, size_t& pos,
                     std::string& path);

// The parts the run-time library's path splitter gives: drive ("C:" or
// ""), folder (with its last separator), title and extension (with its
// dot); '/' and '\' both separate.
struct SQorPathParts {
    std::string m_sDrive;
    std::string m_sFolder;
    std::string m_sTitle;
    std::string m_sExtension;
};
SQorPathParts QorSplitPath(const std::string& path);

#endif
