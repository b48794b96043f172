// The codec tables for reading and saving, and the CQorImage operations
// built on them.
#include "QorImageDispatch.h"

#include <cstdio>
#include <memory>
#include <strings.h>

#include "QorBaseImage.h"
#include "QorGlobals_v3.0.h"
#include "QorImage.h"
#include "QorImageData.h"
#include "SGIImage.h"

namespace {

// One row of a format table: a three-letter key and a factory for the codec that handles it.
struct SCodecEntry {
    const char* key; // compared with the name's last three characters
    CQorBaseImage* (*make)();
};

template <class TCodec>
CQorBaseImage* Make()
{
    return new TCodec;
}

// In test order; the first match wins.
const SCodecEntry s_openTable[] = {
    {"sgi", Make<CSGIImage>},
    {"rgb", Make<CSGIImage>},
};

const SCodecEntry s_saveTable[] = {
    {"sgi", Make<CSGIImage>},
    {"rgb", Make<CSGIImage>},
};

template <size_t N>
const SCodecEntry* FindCodec(const SCodecEntry (&table)[N], const std::string& name)
{
    // Only the last three characters are compared, ignoring case, so "photo.SGI" matches "sgi",
    // and so would a name such as "myrgb" with no dot. The caller guarantees at least four
    // characters.
    const char* ending = name.c_str() + name.size() - 3;
    for (const SCodecEntry& entry : table)
        if (strncasecmp(ending, entry.key, 3) == 0)
            return &entry;
    return nullptr;
}

} // namespace

CQorBaseImage* OpenImageByExtension(std::string name)
{
    // A short name returns null rather than throwing, so ReadFile then leaves the image empty.
    if (name.size() < 4)
        return nullptr;
    const SCodecEntry* entry = FindCodec(s_openTable, name);
    if (!entry)
        throw QorFileError("File could not be opened");
    // The unique_ptr frees the codec when Read fails and the throw leaves the function.
    std::unique_ptr<CQorBaseImage> codec(entry->make());
    if (!codec->Read(name)) {
        std::fprintf(stderr, "%s\n", codec->GetErrorText().c_str());
        throw QorFileError("File could not be opened");
    }
    return codec.release();
}

void SaveImageByExtension(CQorBaseImage* source, std::string name)
{
    if (name.size() < 4)
        return;
    const SCodecEntry* entry = FindCodec(s_saveTable, name);
    if (!entry)
        throw QorFileError("File could not be opened");
    std::unique_ptr<CQorBaseImage> codec(entry->make());
    // The codec borrows the source's pixels and hands them back before it goes.
    *codec = *source;
    codec->Save(name);
    codec->AttachData(nullptr, 0, 0, 0);
}

void CQorImage::ReadFile(std::string file)
{
    // The old picture is dropped first, for every handle sharing the record, so a failed read
    // leaves the image empty.
    QorDiscardCodec(*m_pImageData);
    m_pImageData->m_pCodec = OpenImageByExtension(std::move(file));
}

void CQorImage::SaveFile(std::string file)
{
    if (m_pImageData->m_pCodec)
        SaveImageByExtension(m_pImageData->m_pCodec, std::move(file));
}

std::string CQorImage::GetOpenFileFormatString()
{
    // A filter string of description|pattern pairs ended by "||", in the form file dialogs take.
    return "All Supported Formats|*.tga;*.sgi;*.rgb;*.bw;*.jpg;*.jpeg;*.dds;*.tif;*.pcx;*.bmp;*.ppm;*.png;*.gif|"
           "Targa (*.tga)|*.tga|SGI (*.sgi)|*.sgi|RGB (*.rgb)|*.rgb|BW (*.bw)|*.bw|S3TC (*.dds)|*.dds|"
           "Tiff (*.tif)|*.tif|JPEG (*.jpg)|*.jpg|GIF Images (*.gif)|*.gif|All Files (*.*)|*.*||";
}

std::string CQorImage::GetSaveFileFormatString()
{
    return "Targa (*.tga)|*.tga|SGI (*.sgi)|*.sgi|RGB (*.rgb)|*.rgb|BW (*.bw)|*.bw|S3TC (*.dds)|*.dds|"
           "Tiff (*.tif)|*.tif|JPEG (*.jpg)|*.jpg|All Files (*.*)|*.*||";
}
