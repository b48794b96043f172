# Model side: tree, branches, leaves, ordering, level of detail, lighting.
list(APPEND FRONDEL_RT_SOURCES)
