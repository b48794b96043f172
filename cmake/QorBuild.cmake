# Build helpers shared by every folder: warnings, sanitizers, test and bench registration.

set(QOR_WARNINGS -Wall -Wextra)

if(QOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzzing on libFuzzer: every target of the build carries the fuzzer's
# coverage instrumentation, so the fuzzer is guided by the libraries' code and
# not only by its harness; the fuzz targets link the fuzzer itself.
if(QOR_LIBFUZZER)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QOR_LIBFUZZER needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=fuzzer-no-link)
endif()

# Adds each listed folder that has a CMakeLists.txt.
function(qor_add_dirs)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# The programs (executable targets) defined in DIR and the folders below it.
function(qor_programs_in dir out)
  set(programs)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND programs ${target})
    endif()
  endforeach()
  get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    qor_programs_in(${folder} folder_programs)
    list(APPEND programs ${folder_programs})
  endforeach()
  set(${out} ${programs} PARENT_SCOPE)
endfunction()

# Warnings for our own targets only.
function(qor_target_warnings target)
  target_compile_options(${target} PRIVATE ${QOR_WARNINGS})
endfunction()

# qor_add_library(NAME SOURCES ... [LIBS ...]): a SHARED deliverable whose
# headers sit beside its sources.
function(qor_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC QorGlobals ${ARG_LIBS})
  qor_target_warnings(${name})
endfunction()

# A library whose only use is what it registers when it loads (nothing calls
# it by name) would be dropped by the linker's --as-needed; link it with
#   target_link_libraries(<target> PRIVATE "$<LINK_LIBRARY:QOR_ALWAYS_LOAD,<library>>")
set(CMAKE_LINK_LIBRARY_USING_QOR_ALWAYS_LOAD "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_QOR_ALWAYS_LOAD_SUPPORTED TRUE)
