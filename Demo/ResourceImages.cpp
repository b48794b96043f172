// Resource images. JPEG and DDS go through a private temporary file of their
// own (made with mkstemps), never a fixed name in a shared folder.
#include "ResourceImages.h"

#include <QorImage.h>
#include <QorProcessCalls.h>
#include <QorResources.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <unistd.h>
#include <vector>

namespace {

const unsigned char* FindImageResource(unsigned id, size_t& size)
{
    // Looks the id up among the resources of type "IMAGES" in the running module. size is written
    // only when the resource is found.
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(id), "IMAGES");
    if (found == nullptr)
        return nullptr;
    size = SizeofResource(nullptr, found);
    return static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, found)));
}

// Reads the resource through a temporary file into the image; false when the
// resource is missing or unreadable.
bool ReadThroughFile(unsigned id, const std::string& suffix, CQorImage& image)
{
    size_t size = 0;
    const unsigned char* bytes = FindImageResource(id, size);
    if (bytes == nullptr)
        return false;
    // The image reader here takes a file path, so the bytes are first copied to a temporary file.
    const std::string path = QorWritePrivateTempFile(bytes, size, suffix);
    if (path.empty()) {
        std::cerr << "Failed to write image resource " << id << " to the temporary folder" << std::endl;
        return false;
    }
    // ok becomes false on a read failure, and the temporary file is deleted in both cases.
    bool ok = true;
    try {
        image.ReadFile(path);
    } catch (const std::exception& e) {
        std::cerr << "Failed to read image resource " << id << " - " << e.what() << std::endl;
        ok = false;
    }
    ::unlink(path.c_str());
    return ok;
}

unsigned MakeTextureFrom(CQorImage& image)
{
    try {
        // Uses linear magnification and mipmapped trilinear minification. Any exception becomes a
        // texture name of 0.
        return image.MakeTexture(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
    } catch (const std::exception& e) {
        std::cerr << "Failed to make a texture - " << e.what() << std::endl;
        return 0;
    }
}

} // namespace

std::string QorWritePrivateTempFile(const unsigned char* bytes, size_t size, const std::string& suffix)
{
    char folder[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof folder, folder);
    // GetTempPathA returns 0 on failure, and a length at least the buffer size when the buffer is
    // too short; both cases give an empty path.
    if (length == 0 || length >= sizeof folder)
        return std::string();
    // mkstemps replaces the six X characters and keeps the suffix's characters at the end, so the
    // suffix must come after them.
    std::string templ = std::string(folder) + "qorimageXXXXXX" + suffix;
    std::vector<char> name(templ.begin(), templ.end());
    name.push_back('\0');
    // mkstemps creates and opens the file exclusively, so no two calls share a file.
    const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0)
        return std::string();
    size_t written = 0;
    // write may store fewer bytes than asked, so the loop goes on from where it stopped. On an
    // error the partial file is closed and deleted.
    while (written < size) {
        const ssize_t n = ::write(fd, bytes + written, size - written);
        if (n <= 0) {
            ::close(fd);
            ::unlink(name.data());
            return std::string();
        }
        written += static_cast<size_t>(n);
    }
    // A failed close may mean the data was not stored, so the file is deleted and an empty path is
    // returned.
    if (::close(fd) != 0) {
        ::unlink(name.data());
        return std::string();
    }
    return std::string(name.data());
}

unsigned LoadResourceTexture(unsigned id)
{
    size_t size = 0;
    const unsigned char* bytes = FindImageResource(id, size);
    if (bytes == nullptr)
        return 0;
    CQorImage image;
    try {
        // PNG bytes are decoded straight from the resource memory, with no temporary file.
        image.ReadPNGBuffer(bytes, static_cast<unsigned long>(size));
    } catch (const std::exception& e) {
        std::cerr << "Failed to read image resource " << id << " - " << e.what() << std::endl;
        return 0;
    }
    return MakeTextureFrom(image);
}

unsigned LoadResourceJpegTexture(unsigned id)
{
    CQorImage image;
    if (!ReadThroughFile(id, ".jpg", image))
        return 0;
    return MakeTextureFrom(image);
}

unsigned LoadResourceDdsTexture(unsigned id)
{
    CQorImage image;
    if (!ReadThroughFile(id, ".dds", image))
        return 0;
    return MakeTextureFrom(image);
}

CQorImage* LoadResourceDdsImages(const unsigned ids[6])
{
    CQorImage* images = new CQorImage[6];
    // A face whose resource is missing or unreadable is left as a default-constructed image.
    for (int k = 0; k < 6; ++k)
        ReadThroughFile(ids[k], ".dds", images[k]);
    return images;
}
