target_link_libraries(${name} PRIVATE FrondelRTDemoCore)
# The headless context comes from the test support; the scene from the
# generated data set with the program's images and tables.
if(TARGET QorTestSupport AND TARGET FrondelRTDemoCore AND TARGET FrondelRTDemoResources)
  target_link_libraries(${name} PRIVATE QorTestSupport FrondelRTDemoResources)
  target_compile_definitions(${name} PRIVATE QOR_DEMO_DATA_DIR="${CMAKE_BINARY_DIR}/demo")
  add_dependencies(${name} demo_data)
else()
  set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL TRUE)
endif()

# Pictures of held frames, written and compared around drawing changes.
if(TARGET QorTestSupport AND TARGET FrondelRTDemoCore AND TARGET FrondelRTDemoResources)
  add_executable(DemoFrameBenchPictures ${CMAKE_CURRENT_SOURCE_DIR}/DemoFrameBenchPictures.cpp)
  qor_target_warnings(DemoFrameBenchPictures)
  target_link_libraries(DemoFrameBenchPictures PRIVATE FrondelRTDemoCore QorTestSupport FrondelRTDemoResources)
  target_compile_definitions(DemoFrameBenchPictures PRIVATE QOR_DEMO_DATA_DIR="${CMAKE_BINARY_DIR}/demo")
  add_dependencies(DemoFrameBenchPictures demo_data)
endif()
