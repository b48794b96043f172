// The OpenGL material value of the controls: four colours, a shininess and a
// name. Writes the model format's mat block, loads itself into the OpenGL
// material state, and keeps the process-wide library of preset materials.
#ifndef QOR_MATERIAL_H
#define QOR_MATERIAL_H

#include "Vec.h"

#include <iosfwd>
#include <memory>
#include <string>

class CQorParser;
struct SQorMaterialData;

class CQorMaterial {
public:
    // The defaults; builds the preset library on the first call in the process.
    CQorMaterial();
    // Copies every field and the name; never builds the library.
    CQorMaterial(const CQorMaterial& other);
    CQorMaterial& operator=(const CQorMaterial& other);
    virtual ~CQorMaterial();

    // 1 when the four colours and the shininess are equal; the name is not compared.
    int operator==(CQorMaterial other) const;

    // glMaterial on both faces; the caller provides the context and lighting.
    void Draw();
    // The mat block, written in the "C" locale whatever the stream's or the
    // process's locale; the name is not written.
    void SaveFile(std::ostream& stream);
    // Reads nothing: the block is read by the model loader.
    void ReadFile(CQorParser& parser);

    CVec GetAmbient() const;
    CVec GetDiffuse() const;
    CVec GetEmissive() const;
    CVec GetSpecular() const;
    // Red, green and blue only; the colour keeps its alpha.
    void SetAmbient(CVec colour);
    void SetDiffuse(CVec colour);
    void SetEmissive(CVec colour);
    void SetSpecular(CVec colour);

    float GetShininess() const;
    void SetShininess(float shininess);
    // The diffuse alpha; setting it sets the alpha of all four colours.
    float GetTransparency() const;
    void SetTransparency(float alpha);

    void SetName(std::string name);

    static void InitPresetLibrary();
    // 0 until the library is built, then 13.
    static int GetPresetGroupCount();
    // These throw QorBadArgumentError for a group or index outside the
    // library, and before the library is built.
    static std::string GetPresetGroupName(int group);
    static int GetPresetGroupSize(int group);
    static CQorMaterial GetPresetMaterial(int group, int index);

protected:
    // For the controls that show which preset a material is; no public getter.
    std::string GetName() const;

private:
    static CVec& GammaCorrect(CVec& colour);

    std::unique_ptr<SQorMaterialData> m_pData;
};

#endif
