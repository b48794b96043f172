# The MCI music window on the dummy audio driver (no sound device needed).
qor_add_test(QorMciWndTest LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MciWndTest.cpp ${CMAKE_CURRENT_LIST_DIR}/Mp3ProbeTest.cpp
  LIBS QorMedia)
