// CGLClear: clears the colour buffer to a fixed vertical gradient, kept in a
// buffer region so that later clears of the same size are a restore.
// Copies share one state, freed with the last copy.
#ifndef QOR_GL_CLEAR_H
#define QOR_GL_CLEAR_H

struct SGLClearImpl;

class CGLClear {
public:
    CGLClear();
    CGLClear(const CGLClear& other);
    CGLClear& operator=(const CGLClear& other);
    ~CGLClear();

    void Draw(int width, int height);

    // Read back by tests: whether regions are used, and the region's size.
    bool UsesBufferRegions() const;
    void GetRegionSize(int& width, int& height) const;

private:
    void Release();
    SGLClearImpl* m_pImpl;
};

#endif
