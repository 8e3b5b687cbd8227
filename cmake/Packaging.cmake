# Install rules and the Debian package. `cmake --install build` puts:
#   bin/littlepie
#   share/littlepie/assets/                                          the generated assets and their manifest
#   share/applications/org.littlepiebaker.LittlePieBaker.desktop
#   share/icons/hicolor/256x256/apps/org.littlepiebaker.LittlePieBaker.png
#   share/metainfo/org.littlepiebaker.LittlePieBaker.metainfo.xml
# `cpack -G DEB` in the build folder makes the .deb from the same rules.

set(LITTLEPIE_APP_ID "org.littlepiebaker.LittlePieBaker")
set(LITTLEPIE_ASSET_DIR "${CMAKE_BINARY_DIR}/assets")

install(TARGETS littlepie RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Only what the game reads: the folder also holds the build's own files.
install(DIRECTORY "${LITTLEPIE_ASSET_DIR}/"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/littlepie/assets
        FILES_MATCHING PATTERN "*.png" PATTERN "*.mp3" PATTERN "*.plist" PATTERN "manifest.tsv"
        PATTERN "contact-sheet.png" EXCLUDE
        PATTERN "CMakeFiles" EXCLUDE
        PATTERN "work" EXCLUDE)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/${LITTLEPIE_APP_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${LITTLEPIE_ASSET_DIR}/littlepie-icon.png"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME ${LITTLEPIE_APP_ID}.png)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/${LITTLEPIE_APP_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "littlepie")
set(CPACK_PACKAGE_VENDOR "Little Pie Baker")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bake an apple pie, one kitchen step at a time (a game for young children)")
set(CPACK_PACKAGE_DESCRIPTION
    "Little Pie Baker is a touch game for children from 3 to 7: crack eggs, peel and cut apples, \
stir the filling, roll the dough, bake the pie and serve it. A cook shows every step and a voice \
names each task. The game works offline; it has no advertising, no purchases and no network access.")
set(CPACK_PACKAGE_CONTACT "Little Pie Baker developers <bakers@littlepiebaker.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Little Pie Baker developers <bakers@littlepiebaker.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The libraries, with the versions the binary needs, come from dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The host pages' text: without the font the parental gate's question cannot be read.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
include(CPack)
