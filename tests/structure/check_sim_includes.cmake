# Fails when a source of the substitute gun includes a header by a path (its own headers sit
# beside it; system and Qt headers come in angle brackets).
include(${CMAKE_CURRENT_LIST_DIR}/forbidlines.cmake)
zelta_forbid_lines(GLOBS sim/*.cpp sim/*.h
                   PATTERN "#[ \t]*include[ \t]*\"[^\"]*[/\\\\]"
                   WHY "The substitute gun shares no code with the app; these reach out of sim/")
message(STATUS "sim/ includes only its own headers")
