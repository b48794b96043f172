// The launcher's pictures, drawn in code: the forest picture beside the
// options, the two small pictures of the bottom boxes and the about box's.
#ifndef LAUNCHER_PICTURES_H
#define LAUNCHER_PICTURES_H

#include <cstdint>
#include <vector>

struct SLauncherPicture {
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<uint32_t> m_Pixels; // 0x00RRGGBB, rows top first
};

// The picture of a bitmap id (135, 136, 141, 142); empty for another id.
SLauncherPicture LauncherDrawPicture(unsigned int id);

#endif
