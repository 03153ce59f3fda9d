# Fails when a source of the app itself includes a POSIX-only header.
include(${CMAKE_CURRENT_LIST_DIR}/../structure/forbidlines.cmake)
set(app_dirs app model serial look mainwindow cali dialogs lite aimcheck backups firmware doctor)
set(globs "")
foreach(dir ${app_dirs})
    list(APPEND globs ${dir}/*.cpp ${dir}/*.h)
endforeach()
# Platform seams: each holds one system call behind #ifdef, with the other platforms' own; or,
# as the port holders' Linux side and the catching of POSIX signals, is built only there beside
# a portable fallback.
set(seams firmware/filesync.cpp serial/portholders_linux.cpp app/quitsignals_posix.cpp)
zelta_forbid_lines(GLOBS ${globs} EXCEPT ${seams}
                   PATTERN "#[ \t]*include[ \t]*<(unistd|termios|pty|fcntl|poll|dlfcn|pthread)\\.h>|#[ \t]*include[ \t]*<sys/"
                   WHY "POSIX-only headers in the app's own sources")
message(STATUS "No POSIX-only header in: ${app_dirs}")
