# Fails when a source includes a header by a path out of its folder ("../"): each library names
# its own folder as its include folder, so such a path reaches past what it links.
include(${CMAKE_CURRENT_LIST_DIR}/forbidlines.cmake)
# Every folder of the project (one with a CMakeLists.txt), never a build tree inside the sources.
file(GLOB entries RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/*)
set(globs "")
foreach(entry ${entries})
    if(IS_DIRECTORY ${SOURCE_ROOT}/${entry} AND EXISTS ${SOURCE_ROOT}/${entry}/CMakeLists.txt
       AND NOT EXISTS ${SOURCE_ROOT}/${entry}/CMakeCache.txt)
        foreach(ext cpp h hpp c cc)
            list(APPEND globs ${entry}/*.${ext})
        endforeach()
    endif()
endforeach()
zelta_forbid_lines(GLOBS ${globs}
                   PATTERN "#[ \t]*include[ \t]*[\"<]([^\">]*[/\\\\])?\\.\\.[/\\\\]"
                   WHY "Headers are included by name from the include folders, yet these climb out by a path")
message(STATUS "no source includes a header by a ../ path")
