# Installation and the Debian package: the program, the simulated board, the desktop entry,
# the icon in the usual sizes and the udev rule that lets the seat's user reach the board.
include(GNUInstallDirs)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/quillon.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/res/icons/quillon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME quillon.png)
endforeach()
# udev reads rules from /usr/lib/udev/rules.d whatever the install prefix.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/70-quillon.rules
        DESTINATION ${QUILLON_UDEV_RULES_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillon)
set(CPACK_PACKAGE_VENDOR "Zelmont")
set(CPACK_PACKAGE_CONTACT "Quillon maintainers <quillon@zelmont.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "E-paper screen editor and controller board maintenance tool")
set(CPACK_PACKAGE_DESCRIPTION "Quillon prepares screens for a 320 x 240 one-bit e-paper panel \
(figures, pictures of any common format, PDF417, QR Code and Interleaved 2 of 5 barcodes, text) and maintains the \
e-paper controller board behind an FTDI USB bridge. Includes quillon-board-sim, a simulated board.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Plugins are not among the libraries the programs link: the window needs a Qt platform plugin
# (X11 or Wayland), and the picture import reads WebP and TIFF through the image-format plugins
# and SVG through Qt SVG's plugin.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-image-formats-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/packaging/postinst ${PROJECT_SOURCE_DIR}/packaging/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
