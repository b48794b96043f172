# Reader side: parameter records, FDL reading, the runtime object.
# The records hold curves, so nothing is built before the curve library is.
if(TARGET QorSpline_v3.0 AND TARGET QorVector_v3.0 AND TARGET QorRandom_v3.0)
  list(APPEND FRONDEL_RT_SOURCES
    TreeParams.cpp
    LeafSet.cpp
    FdlTokenStream.cpp
    FdlReader.cpp
    TreeParamsDump.cpp)
  # The runtime object and the tree's file reading call into the tree model.
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/QorTree.h AND EXISTS ${CMAKE_CURRENT_LIST_DIR}/QorTreeData.h
     AND EXISTS ${CMAKE_CURRENT_LIST_DIR}/BranchLighting.h AND TARGET QorWin32)
    list(APPEND FRONDEL_RT_SOURCES
      QorTreeParse.cpp
      FrondelRT.cpp)
  endif()
endif()
