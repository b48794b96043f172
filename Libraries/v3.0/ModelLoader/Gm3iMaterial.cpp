// Reading and applying a Gm3 material.
#include "Gm3iMaterial.h"

#include "Gm3Keywords.h"
#include "Gm3iTokens.h"
#include "QorParser.h"

#include <GL/gl.h>

namespace {

// Parses a mat block into the inherited colours and shininess, and sends them with glMaterial for
// both faces. Apply compares each value with a file-scope record of the last values sent and skips
// any that match, so consecutive groups with equal values send nothing again. ResetAppliedState
// refills the record with its -1 values.
struct SAppliedMaterial {
    CVec m_vAmbient{-1.0f, -1.0f, -1.0f};
    CVec m_vDiffuse{-1.0f, -1.0f, -1.0f};
    CVec m_vEmission{-1.0f, -1.0f, -1.0f};
    CVec m_vSpecular{-1.0f, -1.0f, -1.0f};
    float m_fShininess = -1.0f;
};

SAppliedMaterial g_Applied;

// Each colour is its keyword followed by exactly four floats, alpha included.
CVec ParseColour(CQorParser& parser, int keyword)
{
    parser.Match(keyword);
    CVec colour(0.0f, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 4; ++i)
        colour[i] = Gm3ParseAnyFloat(parser);
    return colour;
}

void SendColour(GLenum name, const CVec& value, CVec& last)
{
    if (value != last) {
        GLfloat rgba[4] = {value.x, value.y, value.z, value.w};
        glMaterialfv(GL_FRONT_AND_BACK, name, rgba);
        last = value;
    }
}

} // namespace

void CGm3iMaterial::Parse(CQorParser& parser)
{
    parser.Match(Gm3KwMat);
    m_vAmbient = ParseColour(parser, Gm3KwA);
    m_vDiffuse = ParseColour(parser, Gm3KwD);
    m_vEmission = ParseColour(parser, Gm3KwE);
    m_vSpecular = ParseColour(parser, Gm3KwSp);
    parser.Match(Gm3KwSh);
    m_fShininess = Gm3ParseFloat(parser);
}

void CGm3iMaterial::Apply() const
{
    SendColour(GL_AMBIENT, m_vAmbient, g_Applied.m_vAmbient);
    SendColour(GL_DIFFUSE, m_vDiffuse, g_Applied.m_vDiffuse);
    SendColour(GL_EMISSION, m_vEmission, g_Applied.m_vEmission);
    SendColour(GL_SPECULAR, m_vSpecular, g_Applied.m_vSpecular);
    // Shininess gets the same skip-if-unchanged test as the colours.
    if (m_fShininess != g_Applied.m_fShininess) {
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m_fShininess);
        g_Applied.m_fShininess = m_fShininess;
    }
}

void CGm3iMaterial::ResetAppliedState() { g_Applied = SAppliedMaterial(); }
