target_link_libraries(${name} PRIVATE QorMFCOpenGL_v3.0 OpenGL::GL)
