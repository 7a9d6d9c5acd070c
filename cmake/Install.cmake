# `cmake --install` and the Debian package.
#
#   <prefix>/bin/corvanta
#   <prefix>/share/corvanta/{data,assets}       found by the game from its own folder
#   <prefix>/share/applications/com.corvanta.game.desktop
#   <prefix>/share/icons/hicolor/NxN/apps/com.corvanta.game.png   (drawn by tools/art)
#   <prefix>/share/metainfo/com.corvanta.game.metainfo.xml
#
# A build tree has no share/ beside it: a one-line note next to the executable names the
# source tree the game reads instead. The note is never installed.

include(GNUInstallDirs)

file(GENERATE OUTPUT $<TARGET_FILE_DIR:corvanta>/corvanta-source-tree
     CONTENT "${CMAKE_SOURCE_DIR}\n")

install(TARGETS corvanta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/corvanta/data
        PATTERN "*.md" EXCLUDE)
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/corvanta/assets
        PATTERN "*.md" EXCLUDE)
install(FILES dist/linux/com.corvanta.game.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 32 48 64 128 256)
  install(FILES dist/linux/icons/${size}x${size}/com.corvanta.game.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
configure_file(dist/linux/com.corvanta.game.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/com.corvanta.game.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/com.corvanta.game.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are drawn by the art tool and committed, like the atlases.
add_custom_target(icons
  COMMAND ${CORVANTA_ART_PYTHON} tools/art/make_icons.py --out dist/linux/icons
          --android android/app/src/main/res
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Drawing the application icons into dist/linux/icons and the Android launcher's"
  VERBATIM)

# ---- Debian package: ./corvanta.sh package -------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvanta)
set(CPACK_PACKAGE_VENDOR "Corvanta")
set(CPACK_PACKAGE_CONTACT "Corvanta developers <dev@corvanta.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tower defence on a 16 by 10 grid")
set(CPACK_PACKAGE_DESCRIPTION
    "Enemies come in waves along fixed ways; place, upgrade and sell seven kinds of turret,\n\
mark a main target, use bombs and gas. 100 levels, three difficulties, three game types.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY corvanta)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# corvanta_<version>_<arch>.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries come from dpkg-shlibdeps; the font is found at run time through
# fontconfig, which no linker sees.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
