target_link_libraries(${name} PRIVATE Gm3ModelLoader_v3.0 Gm3Writer)
# The display-list benchmark needs the headless context of the test support.
if(TARGET QorTestSupport)
  target_link_libraries(${name} PRIVATE QorTestSupport)
else()
  target_compile_definitions(${name} PRIVATE QOR_GM3_BENCH_NO_GL)
endif()
