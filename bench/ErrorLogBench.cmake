target_link_libraries(${name} PRIVATE QorErrorLog_v3.0)
