# Reader side: parameter records, FDL reading, the runtime object.
list(APPEND FRONDEL_RT_SOURCES)
