// Defaults and copies of the branch level record, and the wind step.
#include "TreeParams.h"

#include <cmath>
#include <utility>

#include "SplineEval.h"

namespace {

// Returns a new curve owned by the caller, set to the given preset.
CSplineEval* MakePresetCurve(int preset)
{
    CSplineEval* curve = new CSplineEval();
    curve->SetPreset(static_cast<CSplineEval::EPreset>(preset), 0.0f, 1.0f, 0.0f, 1);
    return curve;
}

const int kPresetLinearDecay = 0;
const int kPresetDroop = 5;

// Deletes every curve of the level and empties its slots.
void DestroyCurves(SBranchLevel& level)
{
    // The loop covers all nine ids, so each slot exists; deleting a null pointer does nothing, so
    // this also works on a record that was built only part way.
    for (int32_t id : SBranchLevel::kCurveFieldIds) {
        CSplineEval** slot = level.CurveSlot(id);
        delete *slot;
        *slot = nullptr;
    }
}

} // namespace

// The ids that CurveSlot maps; every curve loop in this file relies on this list matching that
// switch.
const int32_t SBranchLevel::kCurveFieldIds[9] = {6000, 6001, 6002, 6003, 6004,
                                                 6005, 6006, 6007, 6017};

// The curve members start out null, so when one allocation throws, the catch deletes only the
// curves already made.
SBranchLevel::SBranchLevel()
{
    // Built one by one so that a failure part way releases what was made.
    try {
        jitterCurve = MakePresetCurve(kPresetLinearDecay);
        gravityCurve = new CSplineEval();
        flexCurve = new CSplineEval();
        flexProfileCurve = MakePresetCurve(kPresetDroop);
        lengthCurve = new CSplineEval();
        radiusCurve = new CSplineEval();
        taperCurve = new CSplineEval();
        angleCurve = new CSplineEval();
        bendProfileCurve = MakePresetCurve(kPresetDroop);
    } catch (...) {
        DestroyCurves(*this);
        throw;
    }
}

// Deep copy: the scalars first, then a clone of each curve; a null curve in other stays null here.
// If a clone throws, the clones already made are deleted.
SBranchLevel::SBranchLevel(const SBranchLevel& other)
{
    CopyScalars(other);
    try {
        for (int32_t id : kCurveFieldIds) {
            const CSplineEval* source = other.GetCurve(id);
            *CurveSlot(id) = source ? new CSplineEval(*source) : nullptr;
        }
    } catch (...) {
        DestroyCurves(*this);
        throw;
    }
}

// The curves start null from their initializers, so after the swaps in the move assignment other
// holds only nulls and its destructor deletes nothing.
SBranchLevel::SBranchLevel(SBranchLevel&& other) noexcept
{
    *this = std::move(other);
}

// Copy then swap: the copy is built first, so a throw leaves this record unchanged; the old curves
// then pass to copy and are freed when it goes out of scope.
SBranchLevel& SBranchLevel::operator=(const SBranchLevel& other)
{
    if (this == &other)
        return *this;
    SBranchLevel copy(other);
    *this = std::move(copy);
    return *this;
}

SBranchLevel& SBranchLevel::operator=(SBranchLevel&& other) noexcept
{
    if (this == &other)
        return *this;
    // other keeps its own scalars; only the curves trade places.
    CopyScalars(other);
    // The source keeps our old curves and frees them with itself.
    for (int32_t id : kCurveFieldIds)
        std::swap(*CurveSlot(id), *other.CurveSlot(id));
    return *this;
}

// Lists each scalar field by hand, so a new scalar field has to be added here or copies will drop
// it.
void SBranchLevel::CopyScalars(const SBranchLevel& other)
{
    sides = other.sides;
    segments = other.segments;
    childStart = other.childStart;
    childEnd = other.childEnd;
    childDensity = other.childDensity;
    uTexScale = other.uTexScale;
    vTexScale = other.vTexScale;
    uTexAbsolute = other.uTexAbsolute;
    vTexAbsolute = other.vTexAbsolute;
}

SBranchLevel::~SBranchLevel()
{
    DestroyCurves(*this);
}

CSplineEval** SBranchLevel::CurveSlot(int32_t fieldId)
{
    switch (fieldId) {
    case 6000: return &jitterCurve;
    case 6001: return &gravityCurve;
    case 6002: return &flexCurve;
    case 6003: return &flexProfileCurve;
    case 6004: return &lengthCurve;
    case 6005: return &radiusCurve;
    case 6006: return &taperCurve;
    case 6007: return &angleCurve;
    case 6017: return &bendProfileCurve;
    default: return nullptr;
    }
}

const CSplineEval* SBranchLevel::GetCurve(int32_t fieldId) const
{
    // Reuses the non-const lookup; the slot is only read.
    CSplineEval** slot = const_cast<SBranchLevel*>(this)->CurveSlot(fieldId);
    return slot ? *slot : nullptr;
}

bool SBranchLevel::SetCurve(int32_t fieldId, CSplineEval* curve)
{
    CSplineEval** slot = CurveSlot(fieldId);
    // An unknown id still deletes the curve, so the call takes ownership in every case.
    if (!slot) {
        delete curve;
        return false;
    }
    // Setting the curve that is already in place must not delete it, or the slot would point at
    // freed memory.
    if (*slot != curve) {
        delete *slot;
        *slot = curve;
    }
    return true;
}

void SWindParams::Step(const float newDirection[3], float windStrength)
{
    const float x = newDirection[0];
    const float y = newDirection[1];
    const float z = newDirection[2];
    // A NaN or infinite component makes the length not finite, so the direction is left unchanged.
    const float length = std::sqrt(x * x + y * y + z * z);
    // A zero or broken direction has no unit length; the old one stays.
    if (length > 0.0f && std::isfinite(length))
        direction = CVec3(x / length, y / length, z / length);
    // Saved before rockTerms is rebuilt below; after this line its old z would be lost.
    previousRockRate = rockTerms.z;
    strength = windStrength;
    const float s = windStrength;
    // With strength 1 and a response of (0.5, 0.5): sway terms (0.5, 1.5, 4) and rock terms (-90,
    // 90, 4).
    swayTerms = CVec3(1.0f - s * swayResponse.x, 1.0f + s * swayResponse.x,
                      s * swayResponse.y * 8.0f);
    rockTerms = CVec3(-(s * rockResponse.x * 180.0f), s * rockResponse.x * 180.0f,
                      s * rockResponse.y * 8.0f);
}
