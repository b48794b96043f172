# The preset grid and the picture pane on the headless context.
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
target_link_libraries(${name} PRIVATE QorOpenGLControls_v3.0 QorImages_v3.0 OpenGL::GL OpenGL::GLU)
# The test support makes the headless context and the scratch folder.
if(TARGET QorTestSupport)
  target_link_libraries(${name} PRIVATE QorTestSupport)
else()
  target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/TestGLContext.cpp
    ${CMAKE_SOURCE_DIR}/tests/support/TestTempDir.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_link_libraries(${name} PRIVATE OpenGL::EGL)
endif()
