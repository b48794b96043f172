# The headless context of the test support makes the OpenGL context.
if(TARGET QorTestSupport)
  target_link_libraries(${name} PRIVATE QorOpenGLExtensions_v3.0 QorTestSupport)
else()
  find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
  target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/TestGLContext.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_link_libraries(${name} PRIVATE QorOpenGLExtensions_v3.0 OpenGL::EGL)
endif()
