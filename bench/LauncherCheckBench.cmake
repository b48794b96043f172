target_link_libraries(${name} PRIVATE FrondelDemoLauncher)
# Without a display the bench runs itself again under a virtual X server.
target_compile_definitions(${name} PRIVATE QOR_XVFB_RUN="${CMAKE_SOURCE_DIR}/tests/support/run-under-xvfb.sh")
