// Reading and applying Gm3 group properties.
#include "Gm3iProperties.h"

#include "Gm3Keywords.h"
#include "Gm3iTokens.h"
#include "QorParser.h"

#include <GL/gl.h>

namespace {

// Shared by every CGm3iProperties in the process. It stays true only until the first Apply call,
// whichever group makes it.
bool g_bFirstApply = true;

// Four of the seven properties have a baseline value here. Cast and receive shadows and
// included-in-output never reach OpenGL.
const bool kBaseLit = true;
const bool kBaseTwosided = false;
const bool kBaseBackfaced = true;
const bool kBaseZbufwrites = true;

} // namespace

void CGm3iProperties::Parse(CQorParser& parser)
{
    parser.Match(Gm3KwProperties);
    parser.Match(CQorScanner::LCurly);
    // Keywords may come in any order and may repeat, and a later value overwrites an earlier one:
    // "lit 0 lit 1" leaves m_bLit true.
    while (parser.GetCurrentToken() != CQorScanner::RCurly) {
        bool* target = nullptr;
        switch (parser.GetCurrentToken()) {
        case Gm3KwLit:
            target = &m_bLit;
            break;
        case Gm3KwZbufwrites:
            target = &m_bZbufwrites;
            break;
        case Gm3KwBackfaced:
            target = &m_bBackfaced;
            break;
        case Gm3KwTwosided:
            target = &m_bTwosided;
            break;
        case Gm3KwCastsShadows:
            target = &m_bCastsShadows;
            break;
        case Gm3KwReceivesShadows:
            target = &m_bReceivesShadows;
            break;
        case Gm3KwIncludedInOutput:
            target = &m_bIncludedInOutput;
            break;
        default:
            // End of input lands here too, so a missing '}' cannot loop.
            parser.SetParseError("Unexpected property [%s]", parser.GetTokenBuffer().c_str());
        }
        // Matching the current token always succeeds, so this only steps past the keyword to its
        // number.
        parser.Match(parser.GetCurrentToken());
        *target = Gm3ParseInt(parser) != 0;
    }
    parser.Match(CQorScanner::RCurly);
}

void CGm3iProperties::Apply() const
{
    // The flag is read before it is cleared, so every state is issued on the first call only,
    // whatever values that group holds.
    bool all = g_bFirstApply;
    g_bFirstApply = false;
    // On a later call, a group with lit 1 equals kBaseLit and issues no GL call, while lit 0
    // disables lighting.
    if (all || m_bLit != kBaseLit) {
        if (m_bLit)
            glEnable(GL_LIGHTING);
        else
            glDisable(GL_LIGHTING);
    }
    if (all || m_bTwosided != kBaseTwosided)
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, m_bTwosided ? 1 : 0);
    if (all || m_bBackfaced != kBaseBackfaced) {
        if (m_bBackfaced)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }
    if (all || m_bZbufwrites != kBaseZbufwrites)
        glDepthMask(m_bZbufwrites ? GL_TRUE : GL_FALSE);
}
