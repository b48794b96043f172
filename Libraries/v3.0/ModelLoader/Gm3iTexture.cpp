// Reading a Gm3 texture layer and setting it up on a texture unit.
#include "Gm3iTexture.h"

#include "Gm3Keywords.h"
#include "Gm3iTokens.h"
#include "QorErrorLog.h"
#include "QorOpenGLExtensions.h"
#include "QorParser.h"

#include <GL/gl.h>
#include <cstdio>
#include <exception>

namespace {

// The name's place in the table; an unknown name logs a warning and gives
// the fallback.
int Lookup(const char* const* names, int count, const std::string& name, const char* kind, int fallback,
           const char* fallbackName)
{
    // The search is linear and exact, so case matters, and the first equal name wins.
    for (int i = 0; i < count; ++i)
        if (name == names[i])
            return i;
    // The warning names the substitute the caller supplied, so the log shows what the file's value
    // became.
    QorReportWarningMessage(false, "Unknown texture %s type [%s], changing to '%s'", kind, name.c_str(), fallbackName);
    return fallback;
}

// A number is taken as it stands, anything else as a name.
int ParseNumberOrName(CQorParser& parser, int (*lookup)(const std::string&))
{
    int token = parser.GetCurrentToken();
    // A literal goes through Gm3TokenInt and is not checked against the table: "env 7" stores 7,
    // which Setup then treats as modulate.
    int value = token == CQorScanner::Literal ? Gm3TokenInt(parser.GetTokenBuffer()) : lookup(parser.GetTokenBuffer());
    // End of input is never consumed; matching Literal in its place makes the match fail, as in
    // Gm3ParseAnyFloat.
    parser.Match(token == CQorScanner::EofSym ? CQorScanner::Literal : token);
    return value;
}

} // namespace

// Only the first four names are searched. An unknown name gives 2, which Setup maps to GL_MODULATE
// like any value other than 0, 1 and 3.
int CGm3iTexture::LookupEnv(const std::string& name)
{
    // "undefined" is a name of the table but not accepted on input.
    return Lookup(Gm3TextureEnvNames, 4, name, "env", 2, "Best Guess");
}

int CGm3iTexture::LookupMap(const std::string& name)
{
    // Unknown names give 0. Setup acts only on map 6, sphere mapping.
    return Lookup(Gm3TextureMapNames, 9, name, "map", 0, "Best Guess");
}

int CGm3iTexture::LookupEdge(const std::string& name)
{
    // Unknown names give 2, the only value Setup wraps with GL_REPEAT; every other value clamps.
    return Lookup(Gm3TextureEdgeNames, 3, name, "map edge", 2, "Repeat");
}

CVec3 CGm3iTexture::AxisVector(int code)
{
    // Codes 0 to 2 are the positive unit axes and 3 to 5 the negative ones. Any other code gives
    // the zero vector, so 7 becomes (0,0,0).
    switch (code) {
    case 0:
        return CVec3(1.0f, 0.0f, 0.0f);
    case 1:
        return CVec3(0.0f, 1.0f, 0.0f);
    case 2:
        return CVec3(0.0f, 0.0f, 1.0f);
    case 3:
        return CVec3(-1.0f, 0.0f, 0.0f);
    case 4:
        return CVec3(0.0f, -1.0f, 0.0f);
    case 5:
        return CVec3(0.0f, 0.0f, -1.0f);
    default:
        return CVec3(0.0f, 0.0f, 0.0f);
    }
}

void CGm3iTexture::Parse(CQorParser& parser)
{
    parser.Match(Gm3KwTexture);
    parser.Match(CQorScanner::LCurly);
    parser.Match(Gm3KwFile);
    // The text is copied before the match, because matching advances the parser to the next token.
    std::string file = parser.GetTokenBuffer();
    parser.Match(CQorScanner::StringSym);
    m_Texture.SetFilename(CQorFilename(file));

    // Each optional entry is tried once, in this order. An entry written out of order is never
    // accepted: with "map" before "env", the env keyword is still current at the closing match,
    // which fails.
    if (Gm3Accept(parser, Gm3KwAlpha))
        m_bAlpha = Gm3ParseInt(parser) != 0;
    if (Gm3Accept(parser, Gm3KwLevel))
        m_fLevel = Gm3ParseFloat(parser);
    if (Gm3Accept(parser, Gm3KwEdgeX))
        m_nEdgeX = ParseNumberOrName(parser, LookupEdge);
    if (Gm3Accept(parser, Gm3KwEdgeY))
        m_nEdgeY = ParseNumberOrName(parser, LookupEdge);
    if (Gm3Accept(parser, Gm3KwEnv))
        m_nEnv = ParseNumberOrName(parser, LookupEnv);
    if (Gm3Accept(parser, Gm3KwMap))
        m_nMap = ParseNumberOrName(parser, LookupMap);
    if (Gm3Accept(parser, Gm3KwPlanarParms)) {
        m_vPlanarAxis1 = AxisVector(Gm3ParseInt(parser));
        m_vPlanarAxis2 = AxisVector(Gm3ParseInt(parser));
    }
    if (Gm3Accept(parser, Gm3KwMipmap))
        m_bMipmap = Gm3ParseInt(parser) != 0;
    if (Gm3Accept(parser, Gm3KwReduced))
        m_bReduced = Gm3ParseInt(parser) != 0;
    if (Gm3Accept(parser, Gm3KwRot))
        m_fRot = Gm3ParseFloat(parser);
    if (Gm3Accept(parser, Gm3KwScale)) {
        // Scale and trans read any token kind as a number, whereas level and rot must be literals.
        m_fScale[0] = Gm3ParseAnyFloat(parser);
        m_fScale[1] = Gm3ParseAnyFloat(parser);
    }
    if (Gm3Accept(parser, Gm3KwTrans)) {
        float x = Gm3ParseAnyFloat(parser);
        float y = Gm3ParseAnyFloat(parser);
        m_vTrans = CVec3(x, y, 0.0f);
    }
    parser.Match(CQorScanner::RCurly);
}

void CGm3iTexture::Setup(int unit, bool multitexture)
{
    // A layer with no file touches no GL state, not even the active texture unit.
    if (!HasFile())
        return;
    // Without multitexture, everything below acts on whichever unit is already active.
    if (multitexture)
        glActiveTextureARB(GL_TEXTURE0_ARB + static_cast<GLenum>(unit));
    glEnable(GL_TEXTURE_2D);
    const std::string name = Gm3TextureFile(m_Texture);
    // The names "Buffer" and "Manual" skip binding. A Bind failure is printed to stderr, and
    // set-up goes on with whatever texture is bound.
    if (name != "Buffer" && name != "Manual") {
        try {
            m_Texture.Bind();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
    }
    // "Manual" leaves the environment, wrap, filters and coordinate generation to the caller once
    // 2-D texturing is enabled.
    if (name == "Manual")
        return;
    GLint mode = GL_MODULATE;
    // Env 0 blends, 1 decals and 3 replaces; 2 and any other value modulate.
    if (m_nEnv == 0)
        mode = GL_BLEND;
    else if (m_nEnv == 1)
        mode = GL_DECAL;
    else if (m_nEnv == 3)
        mode = GL_REPLACE;
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, m_nEdgeX == 2 ? GL_REPEAT : GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, m_nEdgeY == 2 ? GL_REPEAT : GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    // Any map other than 6 turns generation off, so sphere mapping set by an earlier Setup on this
    // unit does not carry over.
    if (m_nMap == 6) {
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
    } else {
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    }
}
