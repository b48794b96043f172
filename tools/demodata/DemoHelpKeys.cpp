// Help screen rows.
#include "DemoHelpKeys.h"

// Builds the help table once, on first call, as a function-local static and hands back a reference
// to it, so every caller reads the same rows in the same order. The rows run from the
// fly-through's switches and steps to free navigation, and DemoHelpKeyLabel turns each row's keys
// into the printed key column.
const std::vector<SDemoHelpRow>& DemoHelpRows()
{
    // Every key the demonstration takes: the fly-through's switches and
    // steps, then free navigation, whose walk keys the walk camera reads.
    static const std::vector<SDemoHelpRow> s_vRows = {
        {{"Esc"}, "Quit"},
        {{"H", "?", "F1"}, "Show or hide this help"},
        {{"Space"}, "Statistics bar on or off"},
        {{"K"}, "Tree branches on or off"},
        {{"L"}, "Tree leaves on or off"},
        {{"T"}, "Trees on or off"},
        {{"B"}, "Billboards and underbrush on or off"},
        {{"Ctrl+S"}, "Sky, ground and models on or off"},
        {{"X"}, "Water on or off"},
        {{"M"}, "Shadows on or off"},
        {{"F"}, "Fog on or off"},
        {{"Y"}, "Windy branches on or off"},
        {{"V"}, "Frustum culling on or off"},
        {{"O"}, "Occlusion culling on or off"},
        {{"[", "]"}, "Wind weaker, stronger"},
        {{",", "."}, "Near detail distance down, up"},
        {{"<", ">"}, "Far detail distance down, up"},
        {{"/"}, "Reset the detail distances"},
        {{"Z"}, "Screenshot"},
        {{"R"}, "Restart the flight"},
        {{"Right Alt"}, "Free navigation on or off"},
        {{"Mouse"}, "Look about (free navigation)"},
        {{"W", "S", "A", "D"}, "Walk forward, back, left, right"},
        {{"Left Alt"}, "Held: walk ten times faster"},
        {{"G"}, "Walk on the ground or fly"},
        {{"I"}, "Invert mouse look"},
        {{"N"}, "Reset the cameras"},
    };
    return s_vRows;
}

std::string DemoHelpKeyLabel(const SDemoHelpRow& row)
{
    std::string label;
    // A separator goes in only before the second and later keys, so {"[", "]"} prints as "[  ]"
    // and a row with no keys gives an empty label.
    for (const std::string& key : row.m_vKeys)
        label += (label.empty() ? "" : "  ") + key;
    return label;
}
