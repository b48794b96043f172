// Process-wide drawing state of the tree runtime, shared by every tree: the
// extension set-up, the four branch vertex programs, the leaf vertex-array
// switch and whether the leaf arrays could be set up.
#ifndef FRONDEL_TREE_GRAPHICS_STATE_H
#define FRONDEL_TREE_GRAPHICS_STATE_H

struct STreeGraphicsState {
    bool graphicsSetUp = false;
    bool vertexWeighting = false;
    // Programs 0..3: shadow and fog, fog, shadow, plain.
    unsigned int programs[4] = {0, 0, 0, 0};
    bool useVertexArrayRange = false;
    // Set once the leaf arrays failed on a current context: the switch stays off.
    bool leafArraysFailed = false;
    bool rangeClientStateEnabled = false;

    static STreeGraphicsState& Get();
    // Back to a fresh process (for tests); releases the leaf arrays when a
    // context is current. Program names are forgotten, not deleted.
    static void Reset();
};

// Whether an OpenGL context is current on this thread.
bool QorTreeContextIsCurrent();

#endif
