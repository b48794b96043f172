target_link_libraries(${name} PRIVATE QorSpline_v3.0)
