// The Gm3 keyword and name tables.
#include "Gm3Keywords.h"

// The keyword table's order must match EGm3Keyword, since a keyword's id is its position, and it
// ends in an empty string so the scanner can take it with a count of -1. The three name tables
// hold texture environment, map type and edge names.
std::string Gm3GroupKeywords[] = {
    "group",       "mat",        "a",          "d",           "e",
    "sp",          "sh",         "coord_table", "normal_table", "texture_table",
    "coords",      "normals",    "materials",  "texture",     "same",
    "file",        "alpha",      "level",      "center",      "edge_x",
    "edge_y",      "env",        "map",        "planar_parms", "mipmap",
    "reduced",     "rot",        "scale",      "trans",       "properties",
    "lit",         "zbufwrites", "backfaced",  "twosided",    "casts_shadows",
    "receives_shadows", "included_in_output", ""};

// Each size here must match its extern declaration in the header.
const char* const Gm3TextureEnvNames[5] = {"blend", "decal", "modulate", "replace", "undefined"};
const char* const Gm3TextureMapNames[9] = {"best_guess", "cubical",     "cylindrical", "default", "explicit",
                                           "spherical",  "environment", "planar",      "wallpaper"};
const char* const Gm3TextureEdgeNames[3] = {"clamp", "clamp_edge", "repeat"};
