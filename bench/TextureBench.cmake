find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
target_link_libraries(${name} PRIVATE QorOpenGLText_v3.0 OpenGL::EGL OpenGL::GL)
# The texture engine joins once the image library is in the build.
if(TARGET QorTextureEngine_v3.0)
  target_link_libraries(${name} PRIVATE QorTextureEngine_v3.0)
else()
  target_compile_definitions(${name} PRIVATE QOR_BENCH_NO_TEXTURE_ENGINE)
endif()
