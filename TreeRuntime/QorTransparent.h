// Base of everything the runtime orders by distance to the camera (the tree
// and each leaf): a position, the squared distance to the one shared camera
// of the process, and comparisons by that distance.
#ifndef FRONDEL_QOR_TRANSPARENT_H
#define FRONDEL_QOR_TRANSPARENT_H

class CQorTransparent {
public:
    CQorTransparent() = default;
    CQorTransparent(const CQorTransparent& other) = default;
    virtual ~CQorTransparent() = default;

    // distance = squared distance from the shared camera position to the point.
    virtual void ComputeDistance(const float point[3]);
    virtual void GetPosition(float position[3]) const;
    virtual void SetPosition(const float position[3]);
    virtual void Touch() {}
    virtual bool Greater(const CQorTransparent& other) const { return m_fDistance > other.m_fDistance; }
    virtual bool Less(const CQorTransparent& other) const { return m_fDistance < other.m_fDistance; }
    // Copies position and distance.
    virtual CQorTransparent& operator=(const CQorTransparent& other);

    float GetDistance() const { return m_fDistance; }
    const float* Position() const { return m_fPosition; }

    // The shared camera: one position and view direction per process.
    static void SetCamera(const float position[3], const float direction[3]);
    static void GetCameraPosition(float position[3]);
    static void GetCameraDirection(float direction[3]);
    // Back to the start values, position (0, 0, 0) and direction (1, 0, 0).
    static void ResetCamera();

protected:
    float m_fDistance = 0.0f;
    float m_fPosition[3] = {0.0f, 0.0f, 0.0f};
};

#endif
