// Loads a vertex program of the demonstration's own text and reports the
// outcome on standard output, as every program the demonstration loads does.
#ifndef DEMO_VERTEX_PROGRAM_LOADER_H
#define DEMO_VERTEX_PROGRAM_LOADER_H

// The program's id (bound, tracking modelview in c[0] and projection in
// c[4]), or 0 when the driver has no vertex programs. `loadedText` is the
// line printed when the driver accepts the text.
unsigned QorLoadDemoVertexProgram(const char* text, const char* loadedText);

#endif
