// The register combiner state of one context, and the ARB fragment program
// that computes the same colour: general stages on registers clamped to
// [-1, 1], then the final combiner.
#ifndef QOR_COMBINER_STATE_H
#define QOR_COMBINER_STATE_H

#include <GL/gl.h>
#include <GL/glext.h>
#include <string>

class CQorCombinerState {
public:
    static const int MaxStages = 8;
    static const int TextureUnits = 4;

    struct SInput {
        GLenum input = GL_ZERO;
        GLenum mapping = GL_UNSIGNED_IDENTITY_NV;
        GLenum usage = GL_RGB;
    };
    struct SPortion {
        SInput variables[4]; // A, B, C, D
        GLenum abOutput = GL_DISCARD_NV;
        GLenum cdOutput = GL_DISCARD_NV;
        GLenum sumOutput = GL_DISCARD_NV;
        GLenum scale = GL_NONE;
        GLenum bias = GL_NONE;
        bool abDot = false;
        bool cdDot = false;
        bool muxSum = false;
    };
    struct SStage {
        SPortion rgb;
        SPortion alpha;
        GLfloat constants[2][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
    };
    // What each texture unit gives when the state is used.
    enum ETarget { NoTexture, Texture1D, Texture2D, Shadow2D, Texture3D, TextureCube, TextureRectangle };
    struct SUse {
        ETarget targets[TextureUnits] = {NoTexture, NoTexture, NoTexture, NoTexture};
        GLenum fogMode = GL_NONE; // GL_NONE when fog is off
    };

    CQorCombinerState();

    // Checks of the entry points' arguments; each returns GL_NO_ERROR or the
    // error the call raises.
    static GLenum CheckInput(GLenum portion, GLenum variable, GLenum input, GLenum mapping, GLenum usage);
    static GLenum CheckOutput(GLenum portion, GLenum ab, GLenum cd, GLenum sum, GLenum scale, GLenum bias,
                              bool abDot, bool cdDot);
    static GLenum CheckFinalInput(GLenum variable, GLenum input, GLenum mapping, GLenum usage);

    std::string ToFragmentProgram(const SUse& use) const;
    // The bytes of everything ToFragmentProgram reads: states and uses with
    // equal keys make the same program, so a key finds it without the text.
    std::string ProgramKey(const SUse& use) const;

    bool m_bEnabled = false;
    bool m_bPerStageConstants = false;
    bool m_bColorSumClamp = false;
    int m_nStages = 1;
    GLfloat m_fConstants[2][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
    SStage m_stages[MaxStages];
    SInput m_final[7]; // A to G
};

#endif
