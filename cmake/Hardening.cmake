# ZELTA_DPKG_BUILDFLAGS: compile and link with the distribution's flags (dpkg-buildflags) as a
# Debian package build does: fortified functions, the stack protector, format checks, full
# RELRO and immediate binding. scripts/package-check turns it on; a build for the desk leaves it
# off. hardening=+all asks for every feature, immediate binding (-z now) among them, which the
# defaults leave out.
option(ZELTA_DPKG_BUILDFLAGS "Build with the distribution's hardening flags from dpkg-buildflags" OFF)
if(NOT ZELTA_DPKG_BUILDFLAGS)
    return()
endif()
find_program(ZELTA_DPKG_BUILDFLAGS_EXECUTABLE dpkg-buildflags REQUIRED)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${ZELTA_DPKG_BUILDFLAGS_EXECUTABLE} --get ${kind}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags_${kind} UNIX_COMMAND "${flags}")
endforeach()
# The preprocessor's flags go with the compiler's, as debhelper's CMake build passes them.
add_compile_options(${flags_CPPFLAGS} ${flags_CXXFLAGS})
add_link_options(${flags_LDFLAGS})
message(STATUS "dpkg-buildflags: ${flags_CPPFLAGS} ${flags_CXXFLAGS}; ${flags_LDFLAGS}")
