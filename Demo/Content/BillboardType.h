// One kind of billboard tree: an upright quad of the proportions of its
// image, texture coordinates into the season's composite image, and its
// corners turned to the camera's heading once a frame.
#ifndef QOR_BILLBOARD_TYPE_H
#define QOR_BILLBOARD_TYPE_H

#include <string>

// One placed billboard: its type (an index into the registered types) and
// its base point.
struct SBillboard {
    int m_nType;
    float m_fX, m_fY, m_fZ;
};

class CBillboardType {
public:
    explicit CBillboardType(const std::string& name);

    // Corners of a quad of the given height whose width keeps the image's
    // proportions: c0 (0, w/2, H), c1 (0, -w/2, H), c2 (0, -w/2, 0),
    // c3 (0, w/2, 0). An image without height leaves the corners at zero.
    void SetSize(int imageWidth, int imageHeight, float height);
    // (s, t) of corners 0 to 3.
    void SetTexCoords(const float coords[8]);
    // Turned corners = rotation about z by the heading (degrees) x corners.
    void Face(float headingDegrees);

    std::string m_sName;
    float m_fTexCoords[8] = {};
    float m_fCorners[4][3] = {};
    float m_fTurned[4][3] = {};
};

#endif
