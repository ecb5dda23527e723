# The Debian package: `cpack -G DEB` in a build configured by tools/package
# (prefix /usr, the program in /usr/games, the content in /usr/share/games).
set(DEEPWAKE_MAINTAINER "Deepwake Studio <packages@deepwake.invalid>" CACHE STRING
    "The package's maintainer, name and mail address (set the studio's own before publishing)")

# What Debian asks of every package beside the program: the licence terms, a
# changelog (gzipped, as installed) and a manual page.
configure_file(dist/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/dist/copyright @ONLY)
configure_file(dist/deepwake.6 ${CMAKE_CURRENT_BINARY_DIR}/dist/deepwake.6 @ONLY)
configure_file(dist/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/dist/changelog @ONLY)
set(DW_GZIPPED ${CMAKE_CURRENT_BINARY_DIR}/dist/changelog.gz ${CMAKE_CURRENT_BINARY_DIR}/dist/deepwake.6.gz)
add_custom_command(OUTPUT ${DW_GZIPPED}
  COMMAND gzip -9nkf changelog deepwake.6
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/dist
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/dist/changelog ${CMAKE_CURRENT_BINARY_DIR}/dist/deepwake.6)
add_custom_target(package_docs DEPENDS ${DW_GZIPPED})
add_dependencies(deepwake package_docs)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/dist/copyright ${CMAKE_CURRENT_BINARY_DIR}/dist/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/dist/deepwake.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The shipped fonts are Debian's own files (fonts-comfortaa, fonts-lato): the package links to them and depends
# on their packages rather than carrying a second copy. The game still reads them from its content folder.
if(DEEPWAKE_DEBIAN_FONTS)
  set(DW_FONTS_DIR "${CMAKE_INSTALL_PREFIX}/${DEEPWAKE_INSTALL_CONTENTDIR}/fonts")
  foreach(font comfortaa/Comfortaa-Bold lato/Lato-Bold lato/Lato-Regular)
    get_filename_component(name ${font} NAME)
    # Relative, as Debian wants a link within /usr.
    file(RELATIVE_PATH target ${DW_FONTS_DIR} /usr/share/fonts/truetype/${font}.ttf)
    install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}${DW_FONTS_DIR}\")
      file(CREATE_LINK ${target} \"\$ENV{DESTDIR}${DW_FONTS_DIR}/${name}.ttf\" SYMBOLIC)")
  endforeach()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa, fonts-lato")
endif()

set(CPACK_PACKAGE_NAME deepwake)
set(CPACK_PACKAGE_VENDOR "Deepwake Studio")
set(CPACK_PACKAGE_CONTACT "${DEEPWAKE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling submarine action game")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The summary above is the first line; this is the rest.
set(CPACK_PACKAGE_DESCRIPTION "Steer a submarine through scrolling underwater levels: fire rockets, dash
through crates and gather coins and stars on the way to the gate at the end
of each level. Five seas of ten levels, each closed by a boss, an endless
mode, a tutorial and a shipyard of submarines; keyboard, gamepad and mouse.
.
The game shows its own ads, made in-house and offline (a banner on the end
panels, a card after each play, a splash at start); Settings turns them off.")
# The libraries the program links, found by dpkg-shlibdeps, beside the font packages above.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_GENERATOR DEB)
include(CPack)
