target_link_libraries(${name} PRIVATE FrondelRT)
# The headless context and the test trees come from the test suites.
if(TARGET QorTestSupport AND TARGET ModelTestTrees)
  target_link_libraries(${name} PRIVATE QorTestSupport ModelTestTrees)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/FrondelRT)
else()
  set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL TRUE)
endif()
