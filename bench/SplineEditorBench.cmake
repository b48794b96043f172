target_link_libraries(${name} PRIVATE QorSplineEditor_v3.0)
