// A look at the start of a file before the mixer gets it: an MP3 file opens
// with an optional ID3v2 tag, then two consecutive MPEG Layer III frame
// headers that agree. The decoder underneath prints notes of its own on
// standard error for anything else, so other files are refused here.
#ifndef QOR_MP3_PROBE_H
#define QOR_MP3_PROBE_H

#include <string>

// True when the file starts like an MP3 stream; otherwise false with the
// reason in error.
bool QorProbeMp3File(const std::string& path, std::string& error);

#endif
