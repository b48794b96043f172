# Drawing side: leaf drawing arithmetic, and the drawing operations on a
# headless context. They join once the drawing sources are in the library.
get_target_property(GRAPHICS_RT_SOURCES FrondelRT SOURCES)
list(FILTER GRAPHICS_RT_SOURCES INCLUDE REGEX "/FrondelRTGraphics\\.cpp$")
if(GRAPHICS_RT_SOURCES AND TARGET FdlWriter)
  qor_add_test(GraphicsPlanTest LABEL unit
    SOURCES GraphicsPlanTest.cpp
    LIBS FrondelRT)
  qor_add_test(GraphicsDrawTest LABEL gl
    SOURCES GraphicsDrawTest.cpp GraphicsFixtures.cpp
    LIBS FrondelRT FdlWriter)
  # The runtime's own texture loading needs the texture engine.
  get_target_property(GRAPHICS_RT_TEXTURES FrondelRT SOURCES)
  list(FILTER GRAPHICS_RT_TEXTURES INCLUDE REGEX "/FrondelRTTextures\\.cpp$")
  if(GRAPHICS_RT_TEXTURES)
    qor_add_test(GraphicsTextureTest LABEL gl
      SOURCES GraphicsTextureTest.cpp GraphicsFixtures.cpp
      LIBS FrondelRT FdlWriter)
  endif()
endif()
