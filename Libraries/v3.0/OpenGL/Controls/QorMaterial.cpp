// The material value, its mat block writer and OpenGL loading, and the preset
// library built once per process from the preset table.
#include "QorMaterial.h"

#include "MaterialPresetTable.h"
#include "QorGlobals_v3.0.h"

#include <GL/gl.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <locale>
#include <ostream>
#include <sstream>
#include <vector>

// Kept behind a pointer that copies duplicate whole; the name is the one member that comparison
// ignores.
struct SQorMaterialData {
    CVec m_vAmbient{0.2f, 0.2f, 0.2f, 1.0f};
    CVec m_vDiffuse{0.8f, 0.8f, 0.8f, 1.0f};
    CVec m_vEmissive{0.0f, 0.0f, 0.0f, 1.0f};
    float m_fShininess = 25.6f;
    CVec m_vSpecular{0.0f, 0.0f, 0.0f, 1.0f};
    std::string m_sName = "Material";
};

namespace {

// The keys are in table order: preset i of group g is row g*QorMaterialPresetsPerGroup+i.
const char* const kGroupKeys[QorMaterialPresetGroups] = {
    "artdeco", "autumn", "glass",  "metal",  "neon",     "rococo", "santafe",
    "sheen",   "silky",  "spring", "summer", "tropical", "winter"};

struct SPresetGroup {
    std::string m_sName;
    std::vector<CQorMaterial> m_vMaterials;
};

// Constant-initialised, so a material made while another library starts up
// still finds the library unbuilt.
bool s_bLibraryBuilt = false;

// A function-local static is built on first call, so the vector exists whenever a material asks
// for it, even during another library's start-up.
std::vector<SPresetGroup>& Library()
{
    static std::vector<SPresetGroup> s_Library;
    return s_Library;
}

std::string UpperFirst(std::string text)
{
    // Only an ASCII lowercase first letter is raised: "santafe" becomes "Santafe".
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// Alpha is left alone, so the colour setters never change transparency; only SetTransparency sets
// it.
void CopyRgb(const CVec& from, CVec& to)
{
    to.x = from.x;
    to.y = from.y;
    to.z = from.z;
}

const SPresetGroup& CheckedGroup(int group)
{
    std::vector<SPresetGroup>& library = Library();
    // Queries made before any material exists throw rather than report an empty library.
    if (!s_bLibraryBuilt)
        throw QorBadArgumentError("The material preset library is not built yet");
    // With 13 groups, group 13 throws "outside 0..12".
    if (group < 0 || static_cast<size_t>(group) >= library.size())
        throw QorBadArgumentError(FormatString("Material preset group %d is outside 0..%d", group,
                                               static_cast<int>(library.size()) - 1));
    return library[static_cast<size_t>(group)];
}

// A float as the stream's default formatting writes it, in the "C" locale.
std::string Number(float value)
{
    std::ostringstream text;
    // The classic locale writes a decimal point whatever the user's locale is. Default formatting
    // keeps up to six significant digits: 25.6f gives "25.6" and 1.0f gives "1".
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

void WriteLine(std::ostream& stream, const std::string& line)
{
    stream.write(line.data(), static_cast<std::streamsize>(line.size()));
    stream.put('\n');
    stream.flush();
}

} // namespace

CQorMaterial::CQorMaterial() : m_pData(new SQorMaterialData)
{
    InitPresetLibrary();
}

// A deep copy: each material owns its own data block.
CQorMaterial::CQorMaterial(const CQorMaterial& other) : m_pData(new SQorMaterialData(*other.m_pData)) {}

CQorMaterial& CQorMaterial::operator=(const CQorMaterial& other)
{
    *m_pData = *other.m_pData;
    return *this;
}

CQorMaterial::~CQorMaterial() = default;

int CQorMaterial::operator==(CQorMaterial other) const
{
    const SQorMaterialData& a = *m_pData;
    const SQorMaterialData& b = *other.m_pData;
    // The name is ignored, and floats must match exactly.
    return a.m_vAmbient == b.m_vAmbient && a.m_vDiffuse == b.m_vDiffuse && a.m_vEmissive == b.m_vEmissive &&
                   a.m_vSpecular == b.m_vSpecular && a.m_fShininess == b.m_fShininess
               ? 1
               : 0;
}

void CQorMaterial::Draw()
{
    const SQorMaterialData& d = *m_pData;
    const GLfloat ambient[4] = {d.m_vAmbient.x, d.m_vAmbient.y, d.m_vAmbient.z, d.m_vAmbient.w};
    const GLfloat diffuse[4] = {d.m_vDiffuse.x, d.m_vDiffuse.y, d.m_vDiffuse.z, d.m_vDiffuse.w};
    const GLfloat emissive[4] = {d.m_vEmissive.x, d.m_vEmissive.y, d.m_vEmissive.z, d.m_vEmissive.w};
    const GLfloat specular[4] = {d.m_vSpecular.x, d.m_vSpecular.y, d.m_vSpecular.z, d.m_vSpecular.w};
    // Both faces get the same material, and each colour's fourth element carries the alpha.
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emissive);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, d.m_fShininess);
}

void CQorMaterial::SaveFile(std::ostream& stream)
{
    const SQorMaterialData& d = *m_pData;
    auto colour = [](const CVec& c, const char* separator) {
        return Number(c.x) + separator + Number(c.y) + separator + Number(c.z) + separator + Number(c.w);
    };
    WriteLine(stream, "\tmat");
    // Only the ambient line carries a blank after its last number.
    WriteLine(stream, "\t\ta " + colour(d.m_vAmbient, " ") + " ");
    // The default diffuse writes the line "\t\td 0.8 0.8 0.8 1".
    WriteLine(stream, "\t\td " + colour(d.m_vDiffuse, " "));
    WriteLine(stream, "\t\te " + colour(d.m_vEmissive, " "));
    WriteLine(stream, "\t\tsp " + colour(d.m_vSpecular, " "));
    WriteLine(stream, "\t\tsh " + Number(d.m_fShininess));
}

void CQorMaterial::ReadFile(CQorParser&) {}

CVec CQorMaterial::GetAmbient() const { return m_pData->m_vAmbient; }
CVec CQorMaterial::GetDiffuse() const { return m_pData->m_vDiffuse; }
CVec CQorMaterial::GetEmissive() const { return m_pData->m_vEmissive; }
CVec CQorMaterial::GetSpecular() const { return m_pData->m_vSpecular; }
void CQorMaterial::SetAmbient(CVec colour) { CopyRgb(colour, m_pData->m_vAmbient); }
void CQorMaterial::SetDiffuse(CVec colour) { CopyRgb(colour, m_pData->m_vDiffuse); }
void CQorMaterial::SetEmissive(CVec colour) { CopyRgb(colour, m_pData->m_vEmissive); }
void CQorMaterial::SetSpecular(CVec colour) { CopyRgb(colour, m_pData->m_vSpecular); }

float CQorMaterial::GetShininess() const { return m_pData->m_fShininess; }
void CQorMaterial::SetShininess(float shininess) { m_pData->m_fShininess = shininess; }

// Read from diffuse alpha. SetTransparency writes all four alphas and the colour setters copy RGB
// only, so the alphas stay equal.
float CQorMaterial::GetTransparency() const { return m_pData->m_vDiffuse.w; }

void CQorMaterial::SetTransparency(float alpha)
{
    m_pData->m_vAmbient.w = alpha;
    m_pData->m_vDiffuse.w = alpha;
    m_pData->m_vEmissive.w = alpha;
    m_pData->m_vSpecular.w = alpha;
}

void CQorMaterial::SetName(std::string name) { m_pData->m_sName = std::move(name); }

std::string CQorMaterial::GetName() const { return m_pData->m_sName; }

CVec& CQorMaterial::GammaCorrect(CVec& colour)
{
    // Each RGB channel is raised to this power: 0.5 becomes about 0.665; alpha is untouched.
    const float exponent = 0.58823526f;
    colour.x = std::pow(colour.x, exponent);
    colour.y = std::pow(colour.y, exponent);
    colour.z = std::pow(colour.z, exponent);
    return colour;
}

void CQorMaterial::InitPresetLibrary()
{
    // The flag is set before the loop because each CQorMaterial made in it calls back here, and
    // this early return stops that recursion.
    if (s_bLibraryBuilt)
        return;
    // Cleared before the build: every material made below runs this again.
    s_bLibraryBuilt = true;
    std::printf("ack: %d\n", QorMaterialPresetGroups);
    std::fflush(stdout);

    std::vector<SPresetGroup>& library = Library();
    for (int g = 0; g < QorMaterialPresetGroups; ++g) {
        SPresetGroup group;
        group.m_sName = UpperFirst(kGroupKeys[g]);
        for (int i = 0; i < QorMaterialPresetsPerGroup; ++i) {
            // A row holds RGB triples for ambient, diffuse, specular and emissive (indices 0..11,
            // in the order of the pointer array below), then shininess at 12 and alpha at 13.
            const double* row = g_QorMaterialPresetRows[g * QorMaterialPresetsPerGroup + i];
            CQorMaterial material;
            // The third metal preset is named "Metal_03".
            material.SetName(UpperFirst(FormatString("%s_%02d", kGroupKeys[g], i + 1)));
            CVec* colours[4] = {&material.m_pData->m_vAmbient, &material.m_pData->m_vDiffuse,
                                &material.m_pData->m_vSpecular, &material.m_pData->m_vEmissive};
            for (int c = 0; c < 4; ++c) {
                CVec rgb(static_cast<float>(row[3 * c]), static_cast<float>(row[3 * c + 1]),
                         static_cast<float>(row[3 * c + 2]));
                // Only RGB passes through gamma correction; alpha comes from SetTransparency.
                CopyRgb(GammaCorrect(rgb), *colours[c]);
            }
            material.SetShininess(static_cast<float>(row[12]));
            material.SetTransparency(static_cast<float>(row[13]));
            group.m_vMaterials.push_back(material);
        }
        library.push_back(std::move(group));
    }
}

int CQorMaterial::GetPresetGroupCount()
{
    // Returns 0 before any material exists, where the other queries throw.
    return s_bLibraryBuilt ? static_cast<int>(Library().size()) : 0;
}

std::string CQorMaterial::GetPresetGroupName(int group)
{
    return CheckedGroup(group).m_sName;
}

int CQorMaterial::GetPresetGroupSize(int group)
{
    return static_cast<int>(CheckedGroup(group).m_vMaterials.size());
}

CQorMaterial CQorMaterial::GetPresetMaterial(int group, int index)
{
    const SPresetGroup& presets = CheckedGroup(group);
    if (index < 0 || static_cast<size_t>(index) >= presets.m_vMaterials.size())
        throw QorBadArgumentError(FormatString("Material preset %d of group %d is outside 0..%d", index, group,
                                               static_cast<int>(presets.m_vMaterials.size()) - 1));
    // Returned by value, so a caller edits a copy and the library stays unchanged.
    return presets.m_vMaterials[static_cast<size_t>(index)];
}
