target_link_libraries(${name} PRIVATE QorMfcUtils_v3.0 QorTimers_v3.0)
