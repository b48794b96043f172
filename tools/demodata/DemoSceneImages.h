// Pictures of the scene that are not surfaces: skies and cube faces, water,
// smoke and explosion atlases, billboard trees, underbrush, flares, the
// spotlight's maps and the distance-ring stripes.
#ifndef QOR_DEMO_SCENE_IMAGES_H
#define QOR_DEMO_SCENE_IMAGES_H

#include <utility>
#include <vector>

#include "DemoImage.h"
#include "DemoTextures.h"

// Sky: 0 day (spring, fall), 1 winter, 2 night; t from the horizon (0) to the zenith (1).
CDemoImage DemoSky(int kind, int width, int height);
// Cube face k (0..5 as -x, -y, -z, +x, +y, +z) of the day or winter sky.
CDemoImage DemoCubeFace(bool winter, int face, int size);
// Water: 136 map tint, 137 detail ripples, 138 wave texture.
CDemoImage DemoWaterTexture(int id, int size);

// Atlas cells (column, row from the bottom) in play order.
std::vector<std::pair<int, int>> DemoExplosionCells();  // 210 of a 16 x 16 grid
std::vector<std::pair<int, int>> DemoSmokeCells();      // 53 of an 8 x 8 grid
CDemoImage DemoExplosionAtlas(int size);
CDemoImage DemoSmokeAtlas(int size);

// Billboard composite of a season (the four trees in their cells), and the
// picture of one type alone (0 fir, 1 maple, 2 tulip, 3 pine) at a size.
CDemoImage DemoBillboardComposite(EDemoSeason season, int size);
CDemoImage DemoBillboardSingle(int type, int width, int height);
// The underbrush picture: two kinds of bush side by side, grey-green for tinting.
CDemoImage DemoUnderbrush(int width, int height);

// Flare sprites: 0 sun, 1 moon, then flare1, flare2, flare3, flare4, flare6.
CDemoImage DemoFlare(int kind, int size);
// Spotlight maps: 0 blur map, 1 black map, 2 cone smoke, 3 glare, 4 black face, 5 mask face.
CDemoImage DemoSpotlightImage(int kind, int size);
CDemoImage DemoDiagonalLines(int width, int height);

#endif
