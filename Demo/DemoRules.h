// The demonstration's small computations, kept apart from OpenGL so they can
// be checked alone: the letterboxed picture, fades, level-of-detail and wind
// steps, shadow-map sizes, the loading bar and the choice of screen images.
#ifndef QOR_DEMO_RULES_H
#define QOR_DEMO_RULES_H

#include <string>
#include <vector>

struct SViewportRect {
    int m_nX;
    int m_nY;
    int m_nWidth;
    int m_nHeight;
};

// The picture of aspect a centred in a w x h window; 1.33 fills the height.
SViewportRect QorLetterbox(int width, int height, float aspect);

// Fade from black over the first 2 s of the path: alpha, or a negative
// value when no fade is drawn.
float QorFadeInAlpha(double pathTime);
// Fade to white over the last 0.3 s of the path; negative when none.
float QorFadeOutAlpha(double pathTime, float duration);
// Black fade at the camera cuts: 1 within 0.001 of a cut, then falling over
// 0.014 after it; negative when none.
float QorCutFadeAlpha(const std::vector<float>& cuts, float pathFraction);

// One press of the level-of-detail keys (-999 resets to 3500 and 12500).
void QorStepLodDistances(bool nearSide, float direction, float& nearDistance, float& farDistance);
// One press of the wind keys: +-0.01, clamped to [0.01, 0.5].
float QorStepWindStrength(float strength, float direction);

// Shadow-map size in pixels for size code 0..3 at that client height: the
// largest power of two not above the height, at most 512, then halved by the
// code (0: no map).
int QorShadowMapSize(int code, int clientHeight);

// Width of the loading bar for that many objects created (the screen runs
// 0 to 1).
float QorLoadingBarWidth(int loadedCount, bool allSeasons);

// "..\data\<stem>_<w>.<ext>" for the window widths the data has images for,
// the 1600 image otherwise.
std::string QorScreenImageName(const char* stem, const char* extension, int windowWidth);

// Point size of the benchmark text for a viewport height.
int QorBenchmarkTextSize(int viewportHeight);

// Season after this one (night wraps to spring) and the camera for it from
// a draw r in [0, 1000].
int QorNextSeason(int season);
int QorCameraForSeason(int season, double draw);

#endif
