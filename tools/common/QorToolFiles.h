// Reading a tool's input file whole up to a bound, and finishing its standard
// output, each with the reason of a failure ("cannot read PATH: Is a
// directory").
#ifndef QOR_TOOL_FILES_H
#define QOR_TOOL_FILES_H

#include <cstddef>
#include <string>

// The whole file when it holds at most `limit` bytes; false with "cannot read
// PATH: reason" in *error, "cannot read PATH: larger than 64 MiB" past the
// limit (an endless device stops there too).
bool QorReadWholeFile(const std::string& path, size_t limit, std::string& bytes, std::string* error);

// The file's first bytes, at most `most` of them; *whole tells whether that
// was all of the file. False with "cannot read PATH: reason" in *error.
bool QorReadFileStart(const std::string& path, size_t most, std::string& bytes, bool& whole, std::string* error);

// A size as people read it: "64 MiB", "3 KiB", "100 bytes".
std::string QorSizeText(size_t bytes);

// Writes text to the standard output and flushes it (std::cout's too);
// false with "cannot write the standard output: reason" in *error.
bool QorWriteStandardOutput(const std::string& text, std::string* error);
bool QorFlushStandardOutput(std::string* error);

#endif
