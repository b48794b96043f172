// Compiles combiner and vertex program texts into the current OpenGL state:
// "!!RC1.0" texts set the register combiners, "!!VP1.0" texts load the
// vertex program named by the one extra argument. Errors of the last call
// are kept for nvparse_errors.
#ifndef QOR_NVPARSE_H
#define QOR_NVPARSE_H

void nvparse(const char* input, int argc = 0, ...);

// The errors of the last nvparse call, each "line N: message", ending with
// a null pointer (so an empty list is a lone null). Valid until the next call.
const char* const* nvparse_errors();

#endif
