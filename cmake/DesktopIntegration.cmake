# What the desktop knows of the app on Linux: the desktop file, the AppStream metadata, the MIME
# types of its files, the icons, the manual pages and the udev rule. The files are generated
# with the app's identity (cmake/Identity.cmake) into <build>/packaging and installed from there.
set(ZELTA_URL_HOMEPAGE "https://corvanta.example/zelta" CACHE STRING "The app's home page (AppStream, package)")
set(ZELTA_URL_SCREENSHOTS "https://corvanta.example/zelta/screenshots" CACHE STRING
    "Where software centres fetch the screenshots from (the files of docs/screenshots)")

set(_out ${PROJECT_BINARY_DIR}/packaging)
set(_generated "")

configure_file(packaging/zelta-app.desktop.in ${_out}/${ZELTA_APP_ID}.desktop @ONLY)
configure_file(packaging/zelta-app.metainfo.xml.in ${_out}/${ZELTA_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/zelta-app-mime.xml.in ${_out}/${ZELTA_APP_ID}.xml @ONLY)
install(FILES ${_out}/${ZELTA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_out}/${ZELTA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_out}/${ZELTA_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# zelta_gzip(<in> <out>): compresses at build time as Debian wants it (best, no name or time in
# the header, so two builds give the same bytes).
function(zelta_gzip in out)
    add_custom_command(OUTPUT ${out} COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${in} ${out}
                       DEPENDS ${in} VERBATIM)
    set(_generated ${_generated} ${out} PARENT_SCOPE)
endfunction()

# The manual pages: English, and the app's own in Spanish too, the language it speaks (man shows
# it where LANG is Spanish). The substitute gun, a developer's tool, speaks English.
foreach(page zelta-app zelta-gun-sim zelta-app.es)
    # "name.lang" is the page of name in that language, under man/<lang>/man1.
    set(dest ${CMAKE_INSTALL_MANDIR}/man1)
    set(name ${page})
    if(page MATCHES "^(.+)[.]([a-z]+)$")
        set(name ${CMAKE_MATCH_1})
        set(dest ${CMAKE_INSTALL_MANDIR}/${CMAKE_MATCH_2}/man1)
    endif()
    configure_file(packaging/man/${page}.1.in ${_out}/man/${page}/${name}.1 @ONLY)
    zelta_gzip(${_out}/man/${page}/${name}.1 ${_out}/man/${page}/${name}.1.gz)
    install(FILES ${_out}/man/${page}/${name}.1.gz DESTINATION ${dest})
endforeach()

# The icon: the SVG itself, and the usual sizes rendered from it at build time.
set(_icon_svg ${PROJECT_SOURCE_DIR}/resources/art/icon.svg)
install(FILES ${_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ZELTA_APP_ID}.svg)
find_program(ZELTA_RSVG_CONVERT rsvg-convert)
if(ZELTA_RSVG_CONVERT)
    foreach(size 16 22 24 32 48 64 128 256 512)
        set(dir ${_out}/icons/${size}x${size})
        add_custom_command(OUTPUT ${dir}/${ZELTA_APP_ID}.png
                           COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
                           COMMAND ${ZELTA_RSVG_CONVERT} -w ${size} -h ${size}
                                   -o ${dir}/${ZELTA_APP_ID}.png ${_icon_svg}
                           DEPENDS ${_icon_svg} VERBATIM)
        list(APPEND _generated ${dir}/${ZELTA_APP_ID}.png)
        install(FILES ${dir}/${ZELTA_APP_ID}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
else()
    message(WARNING "rsvg-convert (librsvg2-bin) not found: only the 256x256 icon is installed "
                    "beside the scalable one")
    install(FILES resources/icon/icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
            RENAME ${ZELTA_APP_ID}.png)
endif()

# udev reads its rules from the system folder whatever the install prefix is: the folder udev's
# pkg-config file names (/lib/udev or /usr/lib/udev), else /lib/udev. An install into a user
# prefix sets another folder (relative: under the prefix) or none at all.
set(_udev_rules_dir /lib/udev/rules.d)
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
    pkg_get_variable(_udevdir udev udevdir)
    if(_udevdir)
        set(_udev_rules_dir ${_udevdir}/rules.d)
    endif()
endif()
set(ZELTA_UDEV_RULES_DIR "${_udev_rules_dir}" CACHE STRING
    "Where the udev rule for the gun is installed; empty installs none")
if(ZELTA_UDEV_RULES_DIR)
    install(FILES packaging/60-zelta-lightgun.rules DESTINATION ${ZELTA_UDEV_RULES_DIR})
endif()

add_custom_target(zelta_desktop_files ALL DEPENDS ${_generated})
