# Install rules and the Debian package. On Windows, ZELTA_WINDEPLOY runs windeployqt on the
# installed executable so the install folder is a self-contained release folder.
include(GNUInstallDirs)
install(TARGETS zelta-app RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
    # The substitute gun comes along, so that the app can be tried before a gun is at hand.
    if(TARGET zelta-gun-sim)
        install(TARGETS zelta-gun-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
    include(${CMAKE_CURRENT_LIST_DIR}/DesktopIntegration.cmake)
    set(_doc ${CMAKE_INSTALL_DATADIR}/doc/zelta-app)
    install(FILES packaging/copyright DESTINATION ${_doc})
    # The changelog: the releases' entries, under an entry for this build when it is not one.
    file(READ packaging/changelog _releases)
    if(NOT ZELTA_VERSION STREQUAL PROJECT_VERSION)
        string(REGEX MATCH "^[^\n]*" _head "${_releases}")
        string(REGEX REPLACE "\\(.*\\)" "(${ZELTA_VERSION})" _head "${_head}")
        string(REGEX MATCH "-- [^\n]*>  " _by "${_releases}")
        string(REGEX REPLACE ".*\\.([0-9a-f]+)$" "\\1" _commit "${ZELTA_VERSION}")
        set(_releases "${_head}\n\n  * Build of commit ${_commit}, after release ${PROJECT_VERSION}.\n\n ${_by}${ZELTA_VERSION_DATE}\n\n${_releases}")
    endif()
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog CONTENT "${_releases}" @ONLY)
    zelta_gzip(${PROJECT_BINARY_DIR}/packaging/changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
    add_custom_target(zelta_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
    install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${_doc})
    install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
            RENAME zelta-app)
endif()

option(ZELTA_WINDEPLOY "Run windeployqt on install (Windows release folder)" OFF)
if(WIN32 AND ZELTA_WINDEPLOY)
    get_target_property(_qmake Qt6::qmake IMPORTED_LOCATION)
    get_filename_component(_qtbin "${_qmake}" DIRECTORY)
    find_program(ZELTA_WINDEPLOYQT windeployqt HINTS "${_qtbin}" REQUIRED)
    install(CODE "execute_process(COMMAND \"${ZELTA_WINDEPLOYQT}\" --release --no-translations
                  --compiler-runtime \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zelta-app.exe\"
                  COMMAND_ERROR_IS_FATAL ANY)")
endif()

# The package is made by this project's own build only, not by a project that adds this one.
if(NOT PROJECT_IS_TOP_LEVEL)
    return()
endif()

set(CPACK_PACKAGE_NAME zelta-app)
set(CPACK_PACKAGE_VENDOR "Corvanta")
set(CPACK_PACKAGE_CONTACT "Corvanta <soporte@corvanta.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configure, calibrate and test the ZELTA light gun")
# The extended description (under the summary): paragraphs separated by a "." line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The companion app of the Corvanta ZELTA infrared light gun (USB vendor
0xF143). It finds the gun on USB, reads its whole configuration over the
gun's serial port, lets you edit buttons, pins, settings and calibration
profiles, and saves them back to the gun. It calibrates each profile full
screen, checks the aim, tests every button, output and accessory live, keeps
backups of every configuration, updates the gun's firmware and diagnoses a
gun that is not found. The app speaks Spanish (Rioplatense).
.
A udev rule lets the user at the seat open the gun's port, without root or
the dialout group. The package also brings zelta-gun-sim, a substitute gun on
a pseudo-terminal, to try the app without a gun.")
set(CPACK_PACKAGE_VERSION ${ZELTA_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZELTA_URL_HOMEPAGE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# A Wayland session without XWayland needs Qt's Wayland plugin to start at all; the GTK platform
# theme gives native file dialogs on GNOME, Xfce, Cinnamon, MATE (KDE Plasma brings its own).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-gtk-platformtheme")
# Symbols stay in the build folder; the package carries stripped binaries (make it from a
# Release build, as scripts/package-check does).
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/debian/postinst
                                       ${PROJECT_SOURCE_DIR}/packaging/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
