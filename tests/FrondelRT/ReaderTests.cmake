# Reader side: records, FDL reading, writer, dump; the runtime object when the
# tree model is in the library.
get_target_property(READER_RT_TYPE FrondelRT TYPE)
if(READER_RT_TYPE STREQUAL "STATIC_LIBRARY" AND TARGET FdlWriter)
  qor_add_test(ReaderTest LABEL unit
    SOURCES ReaderRecordsTest.cpp ReaderFdlTest.cpp
    LIBS FrondelRT FdlWriter)
  qor_add_fuzzer(ReaderFdlFuzz
    SOURCES ReaderFdlFuzz.cpp
    LIBS FrondelRT
    CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus-fdl
    SECONDS 5)
endif()
