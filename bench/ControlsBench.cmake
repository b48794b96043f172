target_link_libraries(${name} PRIVATE QorOpenGLControls_v3.0)
