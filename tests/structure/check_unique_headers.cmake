# Fails when two headers of the tree share a file name. Each library's folder is its include
# folder, so "x.h" is found by name alone; with two of them a source would get whichever folder
# comes first on its include path.
file(GLOB_RECURSE headers RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/*.h)
list(FILTER headers EXCLUDE REGEX "^(build[^/]*|out)/")
set(seen "")
set(found "")
foreach(h ${headers})
    get_filename_component(name ${h} NAME)
    list(FIND seen ${name} at)
    if(at GREATER -1)
        string(APPEND found "  ${h}\n")
    endif()
    list(APPEND seen ${name})
endforeach()
if(found)
    message(FATAL_ERROR "Headers named as another header of the tree:\n${found}")
endif()
message(STATUS "Every header's name is its own")
