# What `cmake --install` and the Debian package put where: the programs in bin/, the assets in
# share/ougon/assets (the programs find them from their own folder), and what a desktop needs to
# list the game: the menu entry, the icons and the AppStream metainfo, each named by the
# application identifier.

set(OUGON_RELEASE_DATE 2026-12-24)  # the day of project()'s VERSION: change both together
# The screenshot the metainfo names: made by the headless runner (scripts/package), put on the
# product page under screenshots/.
set(OUGON_SCREENSHOT_NAME ougon-${PROJECT_VERSION}-shop.png)
set(OUGON_SCREENSHOT_WIDTH 750)
set(OUGON_SCREENSHOT_HEIGHT 1334)

set(OUGON_DESKTOP_FILE ${CMAKE_BINARY_DIR}/packaging/${OUGON_APP_IDENTIFIER}.desktop)
set(OUGON_METAINFO_FILE ${CMAKE_BINARY_DIR}/packaging/${OUGON_APP_IDENTIFIER}.metainfo.xml)
configure_file(packaging/ougon.desktop.in ${OUGON_DESKTOP_FILE} @ONLY)
configure_file(packaging/ougon.metainfo.xml.in ${OUGON_METAINFO_FILE} @ONLY)

install(TARGETS ougon ougon-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The icons are for the desktop, below; the game itself never loads them.
install(DIRECTORY assets/ DESTINATION ${OUGON_INSTALL_ASSETS_DIR} PATTERN Icons EXCLUDE)
install(FILES ${OUGON_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${OUGON_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256 512)
  install(FILES assets/Icons/ougon-${size}.png RENAME ${OUGON_APP_IDENTIFIER}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ougon)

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
