# Fails when a source of the simplified interface's widgets (lite/) includes a header of the main
# window (mainwindow/, its lite/ wiring included) or the window's generated form: the window
# uses the widgets, never the reverse.
include(${CMAKE_CURRENT_LIST_DIR}/forbidlines.cmake)
file(GLOB_RECURSE headers RELATIVE ${SOURCE_ROOT}/mainwindow ${SOURCE_ROOT}/mainwindow/*.h)
set(names "ui_guiwindow(pages)?\\.h")
foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    string(REPLACE "." "\\." name ${name})
    string(APPEND names "|${name}")
endforeach()
zelta_forbid_lines(GLOBS lite/*.cpp lite/*.h
                   PATTERN "#[ \t]*include[ \t]*[\"<]([^\">]*[/\\\\])?(${names})[\">]|#[ \t]*include[ \t]*[\"<][^\">]*mainwindow[/\\\\]"
                   WHY "lite/ knows nothing of the main window, yet these include its headers")
message(STATUS "lite/ includes no header of mainwindow/")
