// Codec choice by file name (see the header).
#include "ImageFormats.h"

#include <strings.h>

#include <cstring>
#include <iostream>
#include <memory>

#include "BMPImage.h"
#include "DDSImage.h"
#include "GIFImage.h"
#include "JPEGImage.h"
#include "PCXImage.h"
#include "PNGImage.h"
#include "PPMImage.h"
#include "QorGlobals_v3.0.h"
#include "QorImage.h"
#include "QorImageData.h"
#include "SGIImage.h"
#include "TGAImage.h"
#include "TIFFImage.h"

namespace {

typedef CQorBaseImage* (*FMakeCodec)();

// Each factory allocates a codec with new, and the caller takes ownership of it.
template <class T>
CQorBaseImage* Make()
{
    return new T;
}

// save false marks an ending that is read but never chosen for writing.
struct SCodecEntry {
    const char* key;
    FMakeCodec make;
    bool save;
};

// In test order; a key is compared with the name's last three characters.
const SCodecEntry s_codecs[] = {
    {"gif", Make<CGIFImage>, false},  {"bmp", Make<CBMPImage>, true},   {"dib", Make<CBMPImage>, true},
    {"dds", Make<CDDSImage>, true},   {"jpg", Make<CJPEGImage>, true},  {"jpeg", Make<CJPEGImage>, true},
    {"pcx", Make<CPCXImage>, true},   {"png", Make<CPNGImage>, true},   {"pxk", Make<CPNGImage>, false},
    {"ppm", Make<CPPMImage>, true},   {"sgi", Make<CSGIImage>, true},   {"rgb", Make<CSGIImage>, true},
    {"tga", Make<CTGAImage>, true},   {"tif", Make<CTIFFImage>, true},
};

// Endings the file-dialog filters offer that three characters cannot tell.
const SCodecEntry s_longEndings[] = {
    {".jpeg", Make<CJPEGImage>, true},
    {".bw", Make<CSGIImage>, true},
};

FMakeCodec FindCodec(const std::string& name, bool forSave)
{
    const char* last3 = name.c_str() + name.size() - 3;
    for (const SCodecEntry& entry : s_codecs)
        if ((!forSave || entry.save) && strncasecmp(last3, entry.key, 3) == 0)
            return entry.make;
    for (const SCodecEntry& entry : s_longEndings) {
        size_t n = std::strlen(entry.key);
        if (name.size() > n && strcasecmp(name.c_str() + name.size() - n, entry.key) == 0)
            return entry.make;
    }
    return nullptr;
}

}  // namespace

// The codec is held by a unique_ptr, so it is deleted when Read fails or throws; ownership passes
// to the caller only after a successful read.
CQorBaseImage* OpenImageByExtension(std::string name)
{
    if (name.size() < 4)
        return nullptr;
    FMakeCodec make = FindCodec(name, false);
    if (!make)
        throw QorFileError("File could not be opened");
    std::unique_ptr<CQorBaseImage> codec(make());
    if (!codec->Read(name)) {
        std::cerr << codec->GetErrorText() << std::endl;
        throw QorFileError("File could not be opened");
    }
    return codec.release();
}

void SaveImageByExtension(CQorBaseImage* source, std::string name)
{
    if (name.size() < 4)
        return;
    FMakeCodec make = FindCodec(name, true);
    if (!make)
        throw QorFileError("File could not be opened");
    // Pixels a codec makes on demand (compressed files) are made before the
    // borrow.
    source->GetData(0);
    std::unique_ptr<CQorBaseImage> codec(make());
    *codec = *source;
    // The borrowed buffer goes back before the codec dies, whatever Save does.
    struct SGiveBack {
        CQorBaseImage* codec;
        // giveBack is declared after codec, so its destructor runs first and detaches the borrowed
        // pixels before the unique_ptr deletes the codec.
        ~SGiveBack() { codec->AttachData(nullptr, 0, 0, 0); }
    } giveBack{codec.get()};
    // The result of Save is not checked here, so a codec that fails to write returns without an
    // exception.
    codec->Save(name);
}

// The reading and saving members of the image class.

void CQorImage::ReadFile(std::string file)
{
    // If OpenImageByExtension throws, m_pCodec is not assigned.
    QorDiscardCodec(*m_pImageData);
    m_pImageData->m_pCodec = OpenImageByExtension(std::move(file));
}

void CQorImage::SaveFile(std::string file)
{
    // With no codec loaded, nothing is written and no error is raised.
    if (m_pImageData->m_pCodec)
        SaveImageByExtension(m_pImageData->m_pCodec, std::move(file));
}

// A memory read that fails leaves the image empty, as a failed file read does.
void CQorImage::ReadBuffer(unsigned char* buffer)
{
    QorDiscardCodec(*m_pImageData);
    std::unique_ptr<CBMPImage> codec(new CBMPImage);
    // A null buffer or a failed read leaves the codec with the unique_ptr, which deletes it.
    if (buffer && codec->ReadBuffer(buffer))
        m_pImageData->m_pCodec = codec.release();
}

void CQorImage::ReadPNGBuffer(const unsigned char* bytes, unsigned long length)
{
    QorDiscardCodec(*m_pImageData);
    std::unique_ptr<CPNGImage> codec(new CPNGImage);
    // Only a codec that has read the bytes is kept.
    if (codec->ReadBuffer(bytes, length))
        m_pImageData->m_pCodec = codec.release();
}

std::string CQorImage::GetOpenFileFormatString()
{
    // Pairs of description and pattern separated by pipes, ended by an empty pair.
    return "All Supported Formats|*.tga;*.sgi;*.rgb;*.bw;*.jpg;*.jpeg;*.dds;*.tif;*.pcx;*.bmp;*.ppm;*.png;*.gif|"
           "Targa (*.tga)|*.tga|SGI (*.sgi)|*.sgi|RGB (*.rgb)|*.rgb|BW (*.bw)|*.bw|S3TC (*.dds)|*.dds|"
           "Tiff (*.tif)|*.tif|JPEG (*.jpg)|*.jpg|GIF Images (*.gif)|*.gif|All Files (*.*)|*.*||";
}

std::string CQorImage::GetSaveFileFormatString()
{
    return "Targa (*.tga)|*.tga|SGI (*.sgi)|*.sgi|RGB (*.rgb)|*.rgb|BW (*.bw)|*.bw|S3TC (*.dds)|*.dds|"
           "Tiff (*.tif)|*.tif|JPEG (*.jpg)|*.jpg|All Files (*.*)|*.*||";
}
