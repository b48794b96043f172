// What the stream calls take of an AVI file, shared with the tool that
// writes test files so that it writes none they would refuse.
#ifndef QOR_AVI_LIMITS_H
#define QOR_AVI_LIMITS_H

#include <cstdint>

// Largest picture side the stream calls accept.
const int g_nQorAviMaxSide = 16384;
// Frames counted at most; packets past this are not played.
const int32_t g_nQorAviMaxFrames = 1 << 24;

#endif
