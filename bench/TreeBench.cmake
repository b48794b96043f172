# The tree model benchmark builds the test trees from the model test sources.
if(TARGET FrondelRT)
  get_target_property(TREE_BENCH_RT_TYPE FrondelRT TYPE)
  if(TREE_BENCH_RT_TYPE STREQUAL "STATIC_LIBRARY")
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/FrondelRT/ModelTestTrees.cpp)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/FrondelRT)
    target_link_libraries(${name} PRIVATE FrondelRT)
  endif()
endif()
