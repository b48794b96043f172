# Model side: tree, branches, leaves, ordering, level of detail, lighting.
# The model reads the parameter records and curves, so it waits for them.
if(TARGET QorSpline_v3.0 AND TARGET QorVector_v3.0 AND TARGET QorRandom_v3.0
   AND EXISTS ${CMAKE_CURRENT_LIST_DIR}/TreeParams.h AND EXISTS ${CMAKE_CURRENT_LIST_DIR}/LeafSet.h)
  list(APPEND FRONDEL_RT_SOURCES
    TreeTrig.cpp
    TreeRecordArena.cpp
    QorTransparent.cpp
    BillboardLeaf.cpp
    LeafSpacingGrid.cpp
    LeafSpacingLayers.cpp
    BranchGenerator.cpp
    LeafPlacement.cpp
    LeafCorners.cpp
    LeafReduction.cpp
    QorTree.cpp
    BranchLighting.cpp
    TreeDump.cpp
    QorRuntimeReset.cpp)
endif()
