# `cpack -G DEB` in a release tree makes a Debian package of the installed files; its
# library dependencies come from the binaries (dpkg-shlibdeps).
set(CPACK_PACKAGE_NAME quillmark)
set(CPACK_PACKAGE_VENDOR "Brindlecote")
set(CPACK_PACKAGE_CONTACT "Quillmark developers <quillmark@brindlecote.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "font manager for the desktop")
set(CPACK_PACKAGE_DESCRIPTION
    "Quillmark shows the fonts active in the system, the font files of any folder and the
user's font groups, each face previewed in its own font, with what the font file and the
font engine say about it. It installs, uninstalls (with a backup), loads and unloads fonts,
and copies, moves, renames and deletes font files. quillmark-cli does the same for scripts.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")

include(CPack)
