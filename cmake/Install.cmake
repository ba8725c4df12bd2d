# What `cmake --install` and the Debian package put where: the game in games/ and the tool in
# bin/, the assets in share/ougon/assets and the cut-down fonts in share/ougon/fonts (the programs
# find them from their own folder), what a desktop needs to list the game (the menu entry, the
# icons and the AppStream metainfo, each named by the application identifier), the manual pages,
# and in share/doc/ougon the changelog and the copyright file: the game's licence and every other
# people's work in it (packaging/notices).

# The release's day is its changelog entry's, whose version must be project()'s.
file(STRINGS packaging/changelog _changelog_top LIMIT_COUNT 1)
if(NOT _changelog_top MATCHES "^ougon \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog begins \"${_changelog_top}\": its first entry must be version ${PROJECT_VERSION}")
endif()
file(STRINGS packaging/changelog _changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT _changelog_trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: the first entry's trailer has no date: ${_changelog_trailer}")
endif()
set(_day ${CMAKE_MATCH_1})
set(_year ${CMAKE_MATCH_3})
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND _months ${CMAKE_MATCH_2} _month)
if(_month LESS 0)
  message(FATAL_ERROR "packaging/changelog: no month ${CMAKE_MATCH_2} in the first entry's date")
endif()
math(EXPR _month "${_month} + 1" OUTPUT_FORMAT DECIMAL)
string(LENGTH "${_day}" _day_digits)
if(_day_digits EQUAL 1)
  set(_day 0${_day})
endif()
if(_month LESS 10)
  set(_month 0${_month})
endif()
set(OUGON_RELEASE_DATE ${_year}-${_month}-${_day})
# The screenshot the metainfo names: made by the headless runner (scripts/package), put on the
# product page under screenshots/.
set(OUGON_SCREENSHOT_NAME ougon-${PROJECT_VERSION}-shop.png)
set(OUGON_SCREENSHOT_WIDTH 750)
set(OUGON_SCREENSHOT_HEIGHT 1334)

set(OUGON_DESKTOP_FILE ${CMAKE_BINARY_DIR}/packaging/${OUGON_APP_IDENTIFIER}.desktop)
set(OUGON_METAINFO_FILE ${CMAKE_BINARY_DIR}/packaging/${OUGON_APP_IDENTIFIER}.metainfo.xml)
configure_file(packaging/ougon.desktop.in ${OUGON_DESKTOP_FILE} @ONLY)
configure_file(packaging/ougon.metainfo.xml.in ${OUGON_METAINFO_FILE} @ONLY)

install(TARGETS ougon RUNTIME DESTINATION ${OUGON_INSTALL_GAMEDIR})
install(TARGETS ougon-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The icons are for the desktop, below; the game itself never loads them.
install(DIRECTORY assets/ DESTINATION ${OUGON_INSTALL_ASSETS_DIR} PATTERN Icons EXCLUDE)
if(TARGET ougon_fonts)
  install(FILES ${OUGON_SUBSET_FONTS} DESTINATION ${OUGON_INSTALL_FONTS_DIR})
endif()
install(FILES ${OUGON_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${OUGON_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256 512)
  install(FILES assets/Icons/ougon-${size}.png RENAME ${OUGON_APP_IDENTIFIER}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES README.md DESTINATION ${OUGON_INSTALL_DOCDIR})

# Debian wants the changelog and the manual pages compressed the most, with no name or time inside.
function(ougon_gzipped source output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${source} ${output}
    DEPENDS ${source} VERBATIM)
endfunction()
set(_packaging ${CMAKE_BINARY_DIR}/packaging)
ougon_gzipped(${CMAKE_SOURCE_DIR}/packaging/changelog ${_packaging}/changelog.gz)
configure_file(packaging/man/ougon.6 ${_packaging}/man/ougon.6 @ONLY)
configure_file(packaging/man/ougon-tool.1 ${_packaging}/man/ougon-tool.1 @ONLY)
ougon_gzipped(${_packaging}/man/ougon.6 ${_packaging}/ougon.6.gz)
ougon_gzipped(${_packaging}/man/ougon-tool.1 ${_packaging}/ougon-tool.1.gz)

# The copyright file, also beside the programs of the build folder (src/platform/CreditsPage.cpp).
set(OUGON_COPYRIGHT_FILE ${_packaging}/copyright)
file(GLOB _licences CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/third-party/licenses/*)
add_custom_command(OUTPUT ${OUGON_COPYRIGHT_FILE}
  COMMAND ${CMAKE_SOURCE_DIR}/packaging/notices deb ${PROJECT_VERSION} ${OUGON_PACKAGE_MAINTAINER}
          ${OUGON_OPTION_URL} ${OUGON_COPYRIGHT_FILE}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/notices ${CMAKE_SOURCE_DIR}/packaging/third-party/components ${_licences}
  COMMENT "Writing the copyright file" VERBATIM)
add_custom_target(ougon_package_docs ALL DEPENDS
  ${_packaging}/changelog.gz ${_packaging}/ougon.6.gz ${_packaging}/ougon-tool.1.gz ${OUGON_COPYRIGHT_FILE})
install(FILES ${_packaging}/changelog.gz ${OUGON_COPYRIGHT_FILE} DESTINATION ${OUGON_INSTALL_DOCDIR})
install(FILES ${_packaging}/ougon.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${_packaging}/ougon-tool.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Debian's checker: what it reports of the package that is as meant, each with why.
install(FILES packaging/lintian-overrides RENAME ougon DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)

# The metainfo's screenshot, next to the packages: cmake --build BUILD --target screenshot.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/screenshot)
add_custom_target(screenshot
  COMMAND ${CMAKE_COMMAND} -E rm -rf data
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
          $<TARGET_FILE:ougon> --headless --script ${CMAKE_SOURCE_DIR}/packaging/tour.script
          --data-dir data --cloud-url http://127.0.0.1:9/
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packages
  COMMAND ${CMAKE_COMMAND} -E copy shop.png ${CMAKE_BINARY_DIR}/packages/${OUGON_SCREENSHOT_NAME}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/screenshot
  DEPENDS ougon
  COMMENT "Taking the metainfo's screenshot with the headless runner"
  VERBATIM)
