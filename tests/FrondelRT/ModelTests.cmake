# Model side: tree, branches, leaves, ordering, level of detail, lighting,
# determinism across processes.
get_target_property(MODEL_RT_TYPE FrondelRT TYPE)
if(MODEL_RT_TYPE STREQUAL "STATIC_LIBRARY")
  add_library(ModelTestTrees STATIC ModelTestTrees.cpp)
  target_link_libraries(ModelTestTrees PUBLIC FrondelRT)
  qor_target_warnings(ModelTestTrees)

  set(MODEL_TEST_SOURCES ModelBranchTest.cpp)
  foreach(src ModelLeafTest.cpp ModelLodTest.cpp ModelLightingTest.cpp ModelComputeTest.cpp
              ModelPairingTest.cpp ModelTrigTest.cpp ModelRecordArenaTest.cpp
              ModelLeafPoolTest.cpp ModelDrawTest.cpp)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${src})
      list(APPEND MODEL_TEST_SOURCES ${src})
    endif()
  endforeach()
  set(MODEL_TEST_LIBS ModelTestTrees)
  if(TARGET FdlWriter AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/ModelFileTest.cpp)
    list(APPEND MODEL_TEST_SOURCES ModelFileTest.cpp)
    list(APPEND MODEL_TEST_LIBS FdlWriter)
  endif()
  qor_add_test(ModelTest LABEL unit SOURCES ${MODEL_TEST_SOURCES} LIBS ${MODEL_TEST_LIBS})

  # Computes the test trees in a fresh process; the determinism test runs it.
  add_executable(ModelTreeHash ModelTreeHashMain.cpp)
  target_link_libraries(ModelTreeHash PRIVATE ModelTestTrees)
  qor_target_warnings(ModelTreeHash)
  add_dependencies(ModelTest ModelTreeHash)
  target_compile_definitions(ModelTest PRIVATE MODEL_TREE_HASH_PROGRAM="$<TARGET_FILE:ModelTreeHash>")

  qor_add_fuzzer(ModelComputeFuzz
    SOURCES ModelComputeFuzz.cpp
    LIBS FrondelRT
    CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus-model
    SECONDS 5)
endif()
