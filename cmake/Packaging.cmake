# Installation and the Debian package: the program, its command line with manual page and
# bash completion, the simulated board, the desktop entry, the icon in the usual sizes and the
# udev rule that lets the seat's user reach the board.
include(GNUInstallDirs)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/quillon.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/res/icons/quillon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME quillon.png)
endforeach()
# quillon-cli's manual page, compressed as Debian ships manual pages, and its bash completion.
set(QUILLON_CLI_MAN ${PROJECT_BINARY_DIR}/quillon-cli.1.gz)
add_custom_command(OUTPUT ${QUILLON_CLI_MAN}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/quillon-cli.1 > ${QUILLON_CLI_MAN}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/quillon-cli.1
  COMMENT "Compressing the manual page of quillon-cli")
add_custom_target(quillon-cli-man ALL DEPENDS ${QUILLON_CLI_MAN})
add_dependencies(quillon-cli quillon-cli-man)
install(FILES ${QUILLON_CLI_MAN} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/quillon-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME quillon-cli)

# udev reads rules from /usr/lib/udev/rules.d whatever the install prefix.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/70-quillon.rules
        DESTINATION ${QUILLON_UDEV_RULES_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillon)
set(CPACK_PACKAGE_VENDOR "Zelmont")
set(CPACK_PACKAGE_CONTACT "Quillon maintainers <quillon@zelmont.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "E-paper screen editor and controller board maintenance tool")
set(CPACK_PACKAGE_DESCRIPTION "Quillon prepares screens for a 320 x 240 one-bit e-paper panel \
(figures, pictures of any common format, PDF417, QR Code and Interleaved 2 of 5 barcodes, text) \
and maintains the e-paper controller board behind an FTDI USB bridge. Includes quillon-cli, every \
board command and screen composition from the shell for scripts and production lines, and \
quillon-board-sim, a simulated board.")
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
