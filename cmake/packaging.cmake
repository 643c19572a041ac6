# What `make install` puts on the board and the Debian package that carries it:
#   cpack -G DEB            (from a build folder; scripts/package does it all from a fresh clone)
# Only the three programs are installed, never the test programs.

include(GNUInstallDirs)

install(TARGETS scoreboard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(tool scoreboard-feeder scoreboard-snapshot)
    if(TARGET ${tool})
        install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()

set(SCOREBOARD_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/scoreboard)
install(FILES README.md DESTINATION ${SCOREBOARD_DOC_DIR})
install(DIRECTORY docs/ DESTINATION ${SCOREBOARD_DOC_DIR}/docs)
# The sample documents, for rehearsing a competition with scoreboard-feeder on the board itself.
install(FILES samples/ranking.json samples/position.json samples/matches.json
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/scoreboard/samples)
# Relative to the /usr prefix of the package: /usr/lib/systemd/system, which systemd reads.
install(FILES packaging/scoreboard.service DESTINATION lib/systemd/system)

set(CPACK_PACKAGE_NAME scoreboard)
set(CPACK_PACKAGE_VENDOR "Scoreboard developers")
set(CPACK_PACKAGE_CONTACT "Scoreboard developers <scoreboard@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Live results display for archery competitions")
set(CPACK_PACKAGE_DESCRIPTION "Full-screen display for the venue's screen or projector. It finds the\
 competition's scoring server on the local network, receives its results documents and shows them\
 as a list that scrolls without end. A systemd service starts it at boot on the board's own screen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE AND CMAKE_CROSSCOMPILING)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
        set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
    elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^arm")
        set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE armhf)
    endif()
endif()

# The display loads these at run time through QML and the platform plugins, so the linker cannot
# see them: the QML modules its views and the file dialog import (QtQuick.Dialogs 1.x imports
# Qt.labs.folderlistmodel, Qt.labs.settings, QtQuick.Layouts and QtQuick.PrivateWidgets), the
# platform plugins (eglfs for the board, xcb, offscreen: all in libqt5gui5) and Mesa's EGL and
# drivers for the board's GPU.
set(SCOREBOARD_QT_VERSION "5.15")
set(SCOREBOARD_DEPENDS
    "libqt5core5a (>= ${SCOREBOARD_QT_VERSION})"
    "libqt5gui5 (>= ${SCOREBOARD_QT_VERSION}) | libqt5gui5-gles (>= ${SCOREBOARD_QT_VERSION})"
    "libqt5network5 (>= ${SCOREBOARD_QT_VERSION})"
    "libqt5qml5 (>= ${SCOREBOARD_QT_VERSION})"
    "libqt5qmlmodels5 (>= ${SCOREBOARD_QT_VERSION})"
    "libqt5quick5 (>= ${SCOREBOARD_QT_VERSION}) | libqt5quick5-gles (>= ${SCOREBOARD_QT_VERSION})"
    "qml-module-qtqml"
    "qml-module-qtquick2"
    "qml-module-qtquick-window2"
    "qml-module-qtquick-controls"
    "qml-module-qtquick-layouts"
    "qml-module-qtquick-dialogs"
    "qml-module-qtquick-privatewidgets"
    "qml-module-qt-labs-settings"
    "qml-module-qt-labs-folderlistmodel"
    "libegl1"
    "libegl-mesa0"
    "libgl1-mesa-dri"
    "fonts-dejavu-core"
    "adduser"
)
if(CMAKE_CROSSCOMPILING)
    # dpkg-shlibdeps reads the installed packages of the build machine's own architecture.
    list(APPEND SCOREBOARD_DEPENDS "libc6 (>= 2.34)" "libstdc++6 (>= 12)" "libgcc-s1 (>= 3.0)")
else()
    find_program(SCOREBOARD_DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(SCOREBOARD_DPKG_SHLIBDEPS)
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    else()
        list(APPEND SCOREBOARD_DEPENDS "libc6 (>= 2.34)" "libstdc++6 (>= 12)" "libgcc-s1 (>= 3.0)")
    endif()
endif()
list(JOIN SCOREBOARD_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_SOURCE_DIR}/packaging/postinst
    ${CMAKE_CURRENT_SOURCE_DIR}/packaging/prerm
    ${CMAKE_CURRENT_SOURCE_DIR}/packaging/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_GENERATOR DEB)
include(CPack)
