# Install rules and the Debian package. `cmake --install build` puts (under the prefix):
#   games/littlepie                                                  the program (Debian keeps games there)
#   share/littlepie/assets/                                          the generated assets and their manifest,
#   share/littlepie/assets/voice/LANG/                               and the voice pack of each language
#   share/applications/org.littlepiebaker.LittlePieBaker.desktop
#   share/icons/hicolor/{64x64,128x128,256x256,scalable}/apps/org.littlepiebaker.LittlePieBaker.{png,svg}
#   share/metainfo/org.littlepiebaker.LittlePieBaker.metainfo.xml
#   share/man/man6/littlepie.6.gz                                    made from `littlepie --help`
#   share/doc/littlepie/{copyright,changelog.gz}
# `cpack -G DEB` in the build folder makes the .deb from the same rules; it builds only what the
# package holds (the `package_files` target), not the tests.

set(LITTLEPIE_APP_ID "org.littlepiebaker.LittlePieBaker")
set(LITTLEPIE_ASSET_DIR "${CMAKE_BINARY_DIR}/assets")
set(LITTLEPIE_PACKAGE_DIR "${CMAKE_BINARY_DIR}/package-files")
set(LITTLEPIE_INSTALL_GAMESDIR "games" CACHE STRING "Where the program is installed, under the prefix")
file(MAKE_DIRECTORY "${LITTLEPIE_PACKAGE_DIR}")

# The date of the newest release, shared by the changelog, the AppStream entry and the manual page.
file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/changelog" changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^littlepie \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: its newest entry is not for version ${PROJECT_VERSION}: ${changelog_top}")
endif()
file(READ "${PROJECT_SOURCE_DIR}/packaging/${LITTLEPIE_APP_ID}.metainfo.xml" metainfo)
if(NOT metainfo MATCHES "<release version=\"${PROJECT_VERSION}\" date=\"([0-9-]+)\"")
  message(FATAL_ERROR "packaging: the metainfo has no release ${PROJECT_VERSION} with a date")
endif()
set(LITTLEPIE_RELEASE_DATE "${CMAKE_MATCH_1}")

find_program(LITTLEPIE_GZIP gzip REQUIRED)
find_program(LITTLEPIE_RSVG rsvg-convert REQUIRED)
find_program(LITTLEPIE_PYTHON python3 REQUIRED)

# The manual page, from the help text of the program itself.
add_custom_command(
  OUTPUT "${LITTLEPIE_PACKAGE_DIR}/littlepie.6.gz"
  COMMAND "${LITTLEPIE_PYTHON}" "${PROJECT_SOURCE_DIR}/packaging/manpage.py" $<TARGET_FILE:littlepie>
          "${PROJECT_VERSION}" "${LITTLEPIE_RELEASE_DATE}" "${LITTLEPIE_PACKAGE_DIR}/littlepie.6.gz"
  DEPENDS littlepie "${PROJECT_SOURCE_DIR}/packaging/manpage.py"
  COMMENT "Writing the manual page from littlepie --help"
  VERBATIM)
add_custom_command(
  OUTPUT "${LITTLEPIE_PACKAGE_DIR}/changelog.gz"
  COMMAND "${LITTLEPIE_GZIP}" -9nc "${PROJECT_SOURCE_DIR}/packaging/changelog" > "${LITTLEPIE_PACKAGE_DIR}/changelog.gz"
  DEPENDS "${PROJECT_SOURCE_DIR}/packaging/changelog"
  COMMENT "Compressing the changelog")
# The icon at the sizes desktops look for, drawn from its SVG rather than scaled down.
set(LITTLEPIE_ICON_SVG "${CMAKE_BINARY_DIR}/assets-work/svg/littlepie-icon.svg")
set(icon_files "")
foreach(side 64 128)
  add_custom_command(
    OUTPUT "${LITTLEPIE_PACKAGE_DIR}/icon-${side}.png"
    COMMAND "${LITTLEPIE_RSVG}" -w ${side} -h ${side} -o "${LITTLEPIE_PACKAGE_DIR}/icon-${side}.png" "${LITTLEPIE_ICON_SVG}"
    DEPENDS assets
    COMMENT "Drawing the ${side} px icon"
    VERBATIM)
  list(APPEND icon_files "${LITTLEPIE_PACKAGE_DIR}/icon-${side}.png")
endforeach()
add_custom_target(package_files ALL
  DEPENDS littlepie assets "${LITTLEPIE_PACKAGE_DIR}/littlepie.6.gz" "${LITTLEPIE_PACKAGE_DIR}/changelog.gz" ${icon_files})

install(TARGETS littlepie RUNTIME DESTINATION ${LITTLEPIE_INSTALL_GAMESDIR})
# Only what the game reads: the folder also holds the build's own files.
install(DIRECTORY "${LITTLEPIE_ASSET_DIR}/"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/littlepie/assets
        FILES_MATCHING PATTERN "*.png" PATTERN "*.mp3" PATTERN "*.plist" PATTERN "manifest.tsv"
        PATTERN "scene_pictures.tsv"
        PATTERN "contact-sheet.png" EXCLUDE
        PATTERN "CMakeFiles" EXCLUDE
        PATTERN "work" EXCLUDE)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/${LITTLEPIE_APP_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${LITTLEPIE_ASSET_DIR}/littlepie-icon.png"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME ${LITTLEPIE_APP_ID}.png)
foreach(side 64 128)
  install(FILES "${LITTLEPIE_PACKAGE_DIR}/icon-${side}.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps
          RENAME ${LITTLEPIE_APP_ID}.png)
endforeach()
install(FILES "${LITTLEPIE_ICON_SVG}"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${LITTLEPIE_APP_ID}.svg)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/${LITTLEPIE_APP_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${LITTLEPIE_PACKAGE_DIR}/littlepie.6.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" "${LITTLEPIE_PACKAGE_DIR}/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/littlepie)

# `cpack` (and the `install` target) would build `all` first, every test included; the package
# builds its own files instead.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON CACHE INTERNAL "")
set(CPACK_INSTALL_COMMANDS "${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target package_files")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "littlepie")
set(CPACK_PACKAGE_VENDOR "Little Pie Baker")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bake an apple pie, one kitchen step at a time")
# After the summary line; lines of at most 80 characters, as Debian wants them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Little Pie Baker is a touch game for children from 3 to 7: crack eggs, peel
and cut apples, stir the filling, roll the dough, bake the pie and serve it.
A cook shows every step and a voice names each task, so no reading is needed.
.
The game works offline; it has no advertising, no purchases and no network
access.")
set(CPACK_PACKAGE_CONTACT "Little Pie Baker developers <bakers@littlepiebaker.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Little Pie Baker developers <bakers@littlepiebaker.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://littlepiebaker.org/")
# The libraries, with the versions the binary needs, come from dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The host pages' text: without the font the parental gate's question cannot be read.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
# Folders as Debian has them (0755), whatever the umask of the build.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
include(CPack)

if(LITTLEPIE_TESTS)
  # Builds the .deb from this build (only the package's own files) and checks it with lintian,
  # desktop-file-validate and appstreamcli.
  add_test(NAME package_deb
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/package_test.sh ${CMAKE_BINARY_DIR}
            ${CMAKE_BINARY_DIR}/tests/packaging)
  set_tests_properties(package_deb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
