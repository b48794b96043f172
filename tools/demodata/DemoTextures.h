// Surface pictures: bark, the composite leaf images, ground tiles, light and
// colour maps of the terrain, and the materials of the buildings.
#ifndef QOR_DEMO_TEXTURES_H
#define QOR_DEMO_TEXTURES_H

#include "DemoImage.h"

enum EDemoSeason { EDS_SPRING = 0, EDS_FALL = 1, EDS_WINTER = 2, EDS_NIGHT = 3 };

// Bark of species index 0..9 in the bark table's order (Tulip, Azalea, ...).
CDemoImage DemoBark(int barkIndex, int size);
// Composite leaf image: 0 green (green table), 1 fall (green table), 2 winter (winter table).
CDemoImage DemoLeafComposite(int kind, int size);
// Tiling ground detail of a season (RGB).
CDemoImage DemoGroundTile(EDemoSeason season, int size);
// Baked light of the height field over a box (grey).
CDemoImage DemoLightMap(double x0, double y0, double x1, double y1, int width, int height);
// Season colour of the terrain over the colour-map span (RGB).
CDemoImage DemoColourMap(EDemoSeason season, int width, int height);
// Building materials: 0 church wall, 1 roof slate, 2 grave stone, 3 bridge planks, 4 bridge stone.
CDemoImage DemoMaterial(int kind, int size);

#endif
