# Reader side: records, FDL reading, writer, dump; the runtime object once the
# tree model is in the library.
get_target_property(READER_RT_TYPE FrondelRT TYPE)
if(READER_RT_TYPE STREQUAL "STATIC_LIBRARY" AND TARGET FdlWriter)
  qor_add_test(ReaderTest LABEL unit
    SOURCES ReaderRecordsTest.cpp ReaderFdlTest.cpp
    LIBS FrondelRT FdlWriter)
  target_compile_definitions(ReaderTest PRIVATE
    FDL_SAMPLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}/tools/fdlwriter/samples")
  qor_add_fuzzer(ReaderFdlFuzz
    SOURCES ReaderFdlFuzz.cpp
    LIBS FrondelRT
    CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus-fdl
    SECONDS 5)

  get_target_property(READER_RT_SOURCES FrondelRT SOURCES)
  list(FILTER READER_RT_SOURCES INCLUDE REGEX "/(FrondelRT|QorTree)\\.cpp$")
  list(LENGTH READER_RT_SOURCES READER_RT_HAS_OBJECT)
  if(READER_RT_HAS_OBJECT EQUAL 2)
    qor_add_test(FrondelRTApiTest LABEL unit
      SOURCES FrondelRTApiTest.cpp
      LIBS FrondelRT FdlWriter)
    qor_add_fuzzer(FrondelRTLoadFuzz
      SOURCES FrondelRTLoadFuzz.cpp
      LIBS FrondelRT
      CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus-fdl
      SECONDS 5)
  endif()
endif()
