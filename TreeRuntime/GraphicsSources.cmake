# Drawing side: graphics set-up, branch display lists and vertex programs,
# leaf drawing and the leaf vertex arrays, texture loading. It extends the
# runtime object, so it joins only when the object itself is built.
list(FIND FRONDEL_RT_SOURCES FrondelRT.cpp FRONDEL_RT_OBJECT_INDEX)
if(NOT FRONDEL_RT_OBJECT_INDEX EQUAL -1 AND TARGET QorOpenGLExtensions_v3.0
   AND TARGET QorVertexArrayMgr_v3.0)
  find_package(OpenGL REQUIRED COMPONENTS OpenGL)
  list(APPEND FRONDEL_RT_SOURCES
    TreeGraphicsState.cpp
    LeafVAR.cpp
    LeafDrawing.cpp
    FrondelRTGraphics.cpp
    FrondelRTLeaves.cpp
    TreeTextureCache.cpp)
  if(TARGET QorTextureEngine_v3.0 AND TARGET QorImages_v3.0
     AND EXISTS ${CMAKE_CURRENT_LIST_DIR}/FrondelRTTextures.cpp)
    list(APPEND FRONDEL_RT_SOURCES FrondelRTTextures.cpp)
    set(FRONDEL_RT_TEXTURE_LIBS QorTextureEngine_v3.0 QorImages_v3.0)
  else()
    list(APPEND FRONDEL_RT_SOURCES FrondelRTNoTextures.cpp)
    set(FRONDEL_RT_TEXTURE_LIBS)
  endif()
  # Linked by CMakeLists.txt once the target is made.
  set(FRONDEL_RT_GRAPHICS_LIBS
    QorOpenGLExtensions_v3.0 QorVertexArrayMgr_v3.0 OpenGL::GL ${FRONDEL_RT_TEXTURE_LIBS})
endif()
