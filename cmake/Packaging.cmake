# Install rules and the Debian package. On Windows, ZELTA_WINDEPLOY runs windeployqt on the
# installed executable so the install folder is a self-contained release folder.
include(GNUInstallDirs)
install(TARGETS zelta-app RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
    install(FILES packaging/zelta-app.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES resources/icon/icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
            RENAME zelta-app.png)
    # udev reads its rules from the system folder whatever the install prefix is; an install
    # into a user prefix sets another folder (relative: under the prefix) or none at all.
    set(ZELTA_UDEV_RULES_DIR "/lib/udev/rules.d" CACHE STRING
        "Where the udev rule for the gun is installed; empty installs none")
    if(ZELTA_UDEV_RULES_DIR)
        install(FILES packaging/60-zelta-lightgun.rules DESTINATION ${ZELTA_UDEV_RULES_DIR})
    endif()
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
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configuration, calibration and test app for the ZELTA light gun")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Symbols stay in the build folder; the package carries a stripped binary (make it from a
# Release build, as scripts/package-check does).
set(CPACK_STRIP_FILES ON)
# The udev rule takes effect at once after install, not at the next boot.
file(WRITE ${PROJECT_BINARY_DIR}/debian/postinst
     "#!/bin/sh\nset -e\nif command -v udevadm >/dev/null 2>&1; then udevadm control --reload-rules || true; udevadm trigger --subsystem-match=tty || true; fi\n")
file(CHMOD ${PROJECT_BINARY_DIR}/debian/postinst PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/postinst)
include(CPack)
