# The MCI music window on SDL2_mixer (MP3 files).
find_package(SDL2 REQUIRED)
find_package(SDL2_mixer REQUIRED)
target_sources(QorMedia PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QorMciWnd.cpp ${CMAKE_CURRENT_LIST_DIR}/QorMp3Probe.cpp)
target_link_libraries(QorMedia PRIVATE SDL2::SDL2 SDL2_mixer::SDL2_mixer)
