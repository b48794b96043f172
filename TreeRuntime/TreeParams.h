// Parameter records of one tree: general, per branch level, per leaf texture
// and wind. The FDL reader fills them, the tree model reads them while it grows,
// lights and sways the tree. Every field has a default so a file carries only
// what differs.
#ifndef FRONDEL_TREE_PARAMS_H
#define FRONDEL_TREE_PARAMS_H

#include <cstdint>
#include <string>

#include "QorVector.h"

class CSplineEval;

// General parameters; the comments give the FDL field id.
struct SGeneralParams {
    std::string branchTextureName;  // 2000
    float lodFarDistance = 1100.0f; // 2001
    bool lodEnabled = false;        // 2002
    float lodNearDistance = 100.0f; // 2003
    int32_t seed = 1200;            // 2005
    float size = 50.0f;             // 2006
    float sizeVariance = 0.0f;      // 2007
    float time = 0.0f;
    CVec3 center = CVec3(0.0f, 0.0f, 0.0f);
};

// One branch level (level 0 is the trunk). The nine curves are owned by the
// record; copying a record copies them deeply.
struct SBranchLevel {
    int32_t sides = 6;             // 6008
    int32_t segments = 3;          // 6009
    float childStart = 0.3f;       // 6010
    float childEnd = 1.0f;         // 6011
    float childDensity = 0.3f;     // 6012
    float uTexScale = 1.0f;        // 6013
    float vTexScale = 1.0f;        // 6014
    bool uTexAbsolute = true;      // 6015
    bool vTexAbsolute = false;     // 6016
    CSplineEval* jitterCurve = nullptr;      // 6000, preset "Linear Decay"
    CSplineEval* gravityCurve = nullptr;     // 6001
    CSplineEval* flexCurve = nullptr;        // 6002
    CSplineEval* flexProfileCurve = nullptr; // 6003, preset "Droop"
    CSplineEval* lengthCurve = nullptr;      // 6004
    CSplineEval* radiusCurve = nullptr;      // 6005
    CSplineEval* taperCurve = nullptr;       // 6006
    CSplineEval* angleCurve = nullptr;       // 6007
    CSplineEval* bendProfileCurve = nullptr; // 6017, preset "Droop"

    SBranchLevel();
    SBranchLevel(const SBranchLevel& other);
    SBranchLevel(SBranchLevel&& other) noexcept;
    SBranchLevel& operator=(const SBranchLevel& other);
    SBranchLevel& operator=(SBranchLevel&& other) noexcept;
    ~SBranchLevel();

    // The curve slot set by an FDL field id 6000..6007 or 6017; null for any other id.
    CSplineEval** CurveSlot(int32_t fieldId);
    const CSplineEval* GetCurve(int32_t fieldId) const;
    // Takes ownership of curve; the curve it replaces is destroyed unless it is
    // the same object. Returns false (and deletes curve) for an unknown id.
    bool SetCurve(int32_t fieldId, CSplineEval* curve);

    static const int32_t kCurveFieldIds[9];

private:
    // Everything but the curves, which each copy or move handles itself.
    void CopyScalars(const SBranchLevel& other);
};

// One leaf texture; the comments give the FDL field id.
struct SLeafTexture {
    bool isTipTexture = false;                        // 4000
    CVec3 color = CVec3(0.8f, 0.8f, 0.8f);            // 4001
    float normalBend = 0.2f;                          // 4002
    std::string fileName;                             // 4003
    CVec3 pivot = CVec3(0.5f, 1.0f, 0.0f);            // 4004, x stored as 1 - file value
    CVec3 size = CVec3(0.12f, 0.12f, 0.0f);           // 4005
    CVec3 scaledSize = CVec3(10.0f, 10.0f, 0.0f);     // 4006
};

// Wind state of one tree; the comments give the FDL field id.
struct SWindParams {
    CVec3 direction = CVec3(1.0f, 0.0f, 0.0f);        // 5000
    CVec3 swayTerms = CVec3(0.0f, 0.0f, 0.0f);        // 5001
    CVec3 rockTerms = CVec3(0.0f, 0.0f, 0.0f);        // 5002
    CVec3 swayResponse = CVec3(0.5f, 0.5f, 0.0f);     // 5003
    CVec3 rockResponse = CVec3(0.5f, 0.5f, 0.0f);     // 5004
    float previousRockRate = kNoPreviousRockRate;
    float strength = 0.0f;                            // 5005
    bool windEnabled = false;                         // 5006

    static constexpr float kNoPreviousRockRate = -999.0f;

    // One wind step: unit direction, previous rocking rate kept, sway and
    // rocking terms derived from the strength. A zero direction keeps the
    // current one, since it has no unit length.
    void Step(const float direction[3], float windStrength);
};

#endif
