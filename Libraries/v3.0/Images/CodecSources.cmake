# The file codecs, the format choice by file name, the texture atlas and the
# bump maps, added to the image library's source list.
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
find_package(TIFF REQUIRED)
find_package(GIF REQUIRED)
find_package(ZLIB REQUIRED)

# The format choice of this list replaces the SGI-only one.
list(REMOVE_ITEM QOR_IMAGES_SOURCES QorImageDispatch.cpp)
list(APPEND QOR_IMAGES_SOURCES
  ImageFileBytes.cpp
  ImageFormats.cpp
  BMPImage.cpp
  GIFImage.cpp
  PCXImage.cpp
  PPMImage.cpp
  DDSImage.cpp
  TGAImage.cpp
  JPEGImage.cpp
  PNGImage.cpp
  TIFFImage.cpp
  QorMultipleTexture.cpp
  BumpMaps.cpp)

# The library target is made after this file is read.
cmake_language(DEFER CALL target_link_libraries QorImages_v3.0 PRIVATE
  JPEG::JPEG PNG::PNG TIFF::TIFF GIF::GIF ZLIB::ZLIB)
