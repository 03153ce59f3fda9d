# The app's identity on the desktop and its version, each from one place.
#
# ZELTA_APP_ID: the reverse-DNS name that the desktop file, the AppStream metadata, the icons and
# QGuiApplication::setDesktopFileName share, so that docks, software centres and Wayland
# compositors tie the running window to its menu entry and its listing.
# ZELTA_VERSION: the release version (project(VERSION) in CMakeLists.txt) for a tagged release,
# with a suffix for any other build (cmake/GitVersion.cmake says why and how it sorts).
set(ZELTA_APP_ID "example.corvanta.ZeltaLightgun")

include(${CMAKE_CURRENT_LIST_DIR}/GitVersion.cmake)
zelta_git_version(ZELTA_VERSION ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR})
message(STATUS "ZELTA version ${ZELTA_VERSION}")

# A new commit or tag configures again, so the version never lags behind the checkout. HEAD
# names the branch; the branch's own ref file (or packed-refs) moves with each commit.
if(ZELTA_GIT_EXECUTABLE)
    execute_process(COMMAND ${ZELTA_GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} symbolic-ref -q HEAD
                    OUTPUT_VARIABLE branch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    foreach(path HEAD packed-refs refs/tags ${branch})
        execute_process(COMMAND ${ZELTA_GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse
                                --path-format=absolute --git-path ${path}
                        OUTPUT_VARIABLE file OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(file AND EXISTS "${file}")
            set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                                                          "${file}")
        endif()
    endforeach()
endif()

# Only the start-up includes this header: a new version recompiles one file.
configure_file(${CMAKE_CURRENT_LIST_DIR}/zeltaidentity.h.in
               ${PROJECT_BINARY_DIR}/generated/zeltaidentity.h @ONLY)
