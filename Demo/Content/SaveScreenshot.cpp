// Frame buffer read-back into a tightly packed buffer, then one writer.
#include "SaveScreenshot.h"

#include "ScreenshotWriters.h"

#include "QorOpenGLExtensions.h"

#include <cstdio>
#include <new>
#include <vector>

namespace {

// Targa keeps sizes in 16 bits; nothing larger is read back, and no buffer
// beyond 512 MB (a 13000 x 13000 picture) is asked for.
const int kLargestSide = 65535;
const size_t kLargestBuffer = size_t(512) << 20;

// Rows are read with no padding and no offsets whatever the caller set, and
// the caller's settings come back afterwards.
class CPackState {
public:
    CPackState()
    {
        for (int i = 0; i < 4; ++i)
            glGetIntegerv(kNames[i], &m_nSaved[i]);
        for (int i = 0; i < 4; ++i)
            glPixelStorei(kNames[i], kTight[i]);
    }
    ~CPackState()
    {
        for (int i = 0; i < 4; ++i)
            glPixelStorei(kNames[i], m_nSaved[i]);
    }

private:
    static constexpr GLenum kNames[4] = {GL_PACK_ALIGNMENT, GL_PACK_ROW_LENGTH, GL_PACK_SKIP_PIXELS, GL_PACK_SKIP_ROWS};
    static constexpr GLint kTight[4] = {1, 0, 0, 0};
    GLint m_nSaved[4] = {4, 0, 0, 0};
};

constexpr GLenum CPackState::kNames[4];
constexpr GLint CPackState::kTight[4];

} // namespace

int SaveScreenshot(int x, int y, int width, int height, const char* path, int format)
{
    std::vector<unsigned char> pixels;
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide ||
        static_cast<size_t>(width) * static_cast<size_t>(height) * 3 > kLargestBuffer) {
        std::fprintf(stderr, "Unable to allocate image buffer\n");
        return -1;
    }
    try {
        pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "Unable to allocate image buffer\n");
        return -1;
    }
    if (format < 0 || format > 2) {
        std::fprintf(stderr, "Invalid format %d\n", format);
        return -1;
    }
    {
        CPackState pack;
        glReadPixels(x, y, width, height, format == 0 ? GL_RGB : GL_BGR, GL_UNSIGNED_BYTE, pixels.data());
    }
    switch (format) {
    case 0:
        return WritePpmScreenshot(path, width, height, pixels.data());
    case 1:
        return WriteTargaScreenshot(path, width, height, pixels.data());
    default:
        return WriteBmpScreenshot(path, width, height, pixels.data());
    }
}
