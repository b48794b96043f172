// Reading a tool's input file whole, and finishing its standard output, each
// with the reason of a failure ("cannot read PATH: Is a directory").
#ifndef QOR_TOOL_FILES_H
#define QOR_TOOL_FILES_H

#include <string>

// The whole file; false with "cannot read PATH: reason" in *error.
bool QorReadWholeFile(const std::string& path, std::string& bytes, std::string* error);

// Writes text to the standard output and flushes it (std::cout's too);
// false with "cannot write the standard output: reason" in *error.
bool QorWriteStandardOutput(const std::string& text, std::string* error);
bool QorFlushStandardOutput(std::string* error);

#endif
