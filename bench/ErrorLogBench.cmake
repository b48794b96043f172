target_link_libraries(${name} PRIVATE QorErrorLogWindows_v3.0)
