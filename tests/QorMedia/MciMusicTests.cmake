# The MCI music window on the dummy audio driver (no sound device needed).
qor_add_test(QorMciWndTest LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MciWndTest.cpp ${CMAKE_CURRENT_LIST_DIR}/Mp3ProbeTest.cpp
  LIBS QorMedia
  MEMCHECK "*")

qor_add_fuzzer(Mp3ProbeFuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/Mp3ProbeFuzz.cpp
  LIBS QorMedia
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus-mp3
  SECONDS 5)
