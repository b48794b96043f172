// Display lists that hold emulated state changes. The driver compiles every
// real call; the emulated ones are kept here, and a list that has any is cut
// into driver lists between them, so a call replays everything in order.
#ifndef QOR_GL_LIST_RECORDER_H
#define QOR_GL_LIST_RECORDER_H

#include "QorGLContext.h"

#include <functional>
#include <map>
#include <vector>

class CQorGLListRecorder {
public:
    // An emulated state change: kept in the list being compiled. Returns true
    // when the caller must also carry it out now (no list is being compiled,
    // or the list is compiled and executed).
    static bool Record(const std::function<void()>& change);

    static void NewList(GLuint list, GLenum mode);
    static void EndList();
    static void CallList(GLuint list);
    static void CallLists(GLsizei n, GLenum type, const GLvoid* lists);
    static void DeleteLists(GLuint list, GLsizei range);

    // True while a list's recorded changes are being replayed.
    static bool Replaying();
    // True while a list is being compiled: driver calls made then would land
    // in the list instead of taking effect.
    static bool Compiling();

    struct SSegment {
        std::function<void()> change;
        GLuint driverList; // the real calls that follow the change
    };
    struct SState {
        GLuint compiling = 0;
        GLenum mode = 0;
        std::vector<SSegment> pending;
        std::map<GLuint, std::vector<SSegment>> lists;
        int replayDepth = 0;
    };
};

// Applies combiner state changed during a replay; defined with the combiners.
void QorEmuFlushCombiners();
// Binds the program that stands for the bound vertex program once a list
// compiled while it changed is finished; defined with the vertex programs.
void QorEmuSyncVertexProgram();

#endif
