target_link_libraries(${name} PRIVATE QorParser_v3.0)
