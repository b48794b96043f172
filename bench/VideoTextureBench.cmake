target_link_libraries(${name} PRIVATE QorImages_v3.0 QorTestSupport AviWriter)
