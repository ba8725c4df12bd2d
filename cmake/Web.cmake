# The browser build, configured with emcmake: the game only (no tests, benchmarks, fuzzers or
# tools), linked with the static web libraries of OUGON_WEB_PREFIX (scripts/web-setup prints it)
# by path. The target ougon_web writes ougon.js, ougon.wasm and ougon.data into the build tree:
# an ES module factory createOugon() (MODULARIZE), the packed assets under /assets and the cut
# down fonts under /fonts; and credits.html, the release's list of other people's work in them
# (packaging/notices). No pthreads and no ASYNCIFY: the browser steps the game once an
# animation frame. (Options given twice are written "SHELL:..." so CMake does not merge them.)

set(OUGON_WEB_PREFIX "" CACHE PATH "Prefix of the static web libraries (the last line scripts/web-setup prints)")
foreach(required include/SDL2/SDL.h include/gmp.h include/openssl/evp.h lib/libSDL2.a lib/libSDL2_image.a
        lib/libSDL2_ttf.a lib/libSDL2_mixer.a lib/libfreetype.a lib/libgmp.a lib/libcrypto.a
        src/mini-gmp/mini-gmp.c versions)
  if(NOT EXISTS "${OUGON_WEB_PREFIX}/${required}")
    message(FATAL_ERROR "OUGON_WEB_PREFIX (${OUGON_WEB_PREFIX}) lacks ${required}: run scripts/web-setup and "
                        "pass its last line as -DOUGON_WEB_PREFIX=...")
  endif()
endforeach()

# nlohmann-json is headers only: the host's serve, copied so that no host include folder (with
# the host's C library headers) reaches the compiler.
find_path(OUGON_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include /usr/local/include
  DOC "Folder holding nlohmann/json.hpp (Debian package nlohmann-json3-dev)" NO_CMAKE_FIND_ROOT_PATH)
if(NOT OUGON_JSON_INCLUDE)
  message(FATAL_ERROR "nlohmann/json.hpp not found (Debian package nlohmann-json3-dev)")
endif()
file(COPY ${OUGON_JSON_INCLUDE}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/web-include)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${CMAKE_BINARY_DIR}/web-include)
add_library(Threads::Threads INTERFACE IMPORTED)  # none: every thread's work has a form without
add_library(ougon_crypto INTERFACE)  # linked: src/platform/web/WebCryptoLibrary.cpp
target_include_directories(ougon_crypto INTERFACE ${OUGON_WEB_PREFIX}/include)
target_link_libraries(ougon_crypto INTERFACE ${OUGON_WEB_PREFIX}/lib/libcrypto.a)
add_library(ougon_gmp INTERFACE)  # mini-gmp, with its header installed as gmp.h
target_include_directories(ougon_gmp INTERFACE ${OUGON_WEB_PREFIX}/include)
target_link_libraries(ougon_gmp INTERFACE ${OUGON_WEB_PREFIX}/lib/libgmp.a)
add_library(ougon_sdl2 INTERFACE)
target_include_directories(ougon_sdl2 INTERFACE ${OUGON_WEB_PREFIX}/include/SDL2 ${OUGON_WEB_PREFIX}/include)
target_link_libraries(ougon_sdl2 INTERFACE
  ${OUGON_WEB_PREFIX}/lib/libSDL2_ttf.a ${OUGON_WEB_PREFIX}/lib/libSDL2_image.a
  ${OUGON_WEB_PREFIX}/lib/libSDL2_mixer.a ${OUGON_WEB_PREFIX}/lib/libfreetype.a ${OUGON_WEB_PREFIX}/lib/libSDL2.a)

# Every byte is downloaded: no debug information, -O2 whatever the build type.
foreach(config RELEASE RELWITHDEBINFO MINSIZEREL)
  set(CMAKE_CXX_FLAGS_${config} "-O2 -DNDEBUG")
  set(CMAKE_EXE_LINKER_FLAGS_${config} "-O2")
endforeach()

# The game throws and catches (a broken save, a missing thread): WebAssembly's own exceptions,
# which every browser with WebAssembly of this decade has, instead of Emscripten's slower JS ones.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

include(cmake/GameLibraries.cmake)
include(cmake/FontSubset.cmake)
if(NOT TARGET ougon_fonts)
  message(FATAL_ERROR "The browser build needs the cut down fonts: install python3-fonttools and fonts-mplus")
endif()

# What the browser does differently: the backup over fetch, the storage in IndexedDB, the
# device information from the browser, the fonts at a fixed place in the packed data, the
# credits page beside the game's.
target_sources(ougon_data PRIVATE ${CMAKE_SOURCE_DIR}/src/data/BackupClientFetch.cpp)
target_sources(ougon_platform PRIVATE
  ${CMAKE_SOURCE_DIR}/src/platform/web/WebStorage.cpp ${CMAKE_SOURCE_DIR}/src/platform/web/WebDeviceInfo.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/web/WebCreditsPage.cpp ${CMAKE_SOURCE_DIR}/src/platform/web/WebCryptoLibrary.cpp)
target_sources(ougon_sdl PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/web/WebFonts.cpp)

file(GLOB _licences CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/third-party/licenses/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/credits.html
  COMMAND ${CMAKE_SOURCE_DIR}/packaging/notices web ${PROJECT_VERSION} ${OUGON_WEB_PREFIX}/versions
          ${CMAKE_BINARY_DIR}/credits.html
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/notices ${CMAKE_SOURCE_DIR}/packaging/third-party/components
          ${_licences} ${OUGON_WEB_PREFIX}/versions
  COMMENT "Writing the credits page" VERBATIM)
add_custom_target(ougon_credits DEPENDS ${CMAKE_BINARY_DIR}/credits.html)

add_executable(ougon_web ${CMAKE_SOURCE_DIR}/src/app/web/main.cpp ${CMAKE_SOURCE_DIR}/src/app/web/TextFieldOverlay.cpp)
add_dependencies(ougon_web ougon_credits)
target_link_libraries(ougon_web PRIVATE ougon_app)
# Only main.cpp sees it, so switching it rebuilds that file alone.
option(OUGON_WEB_PAGE_ARGUMENTS "Development build: the page's address (?arg=...) gives the game the few arguments its tests need" OFF)
if(OUGON_WEB_PAGE_ARGUMENTS)
  target_compile_definitions(ougon_web PRIVATE OUGON_PAGE_ARGUMENTS)
endif()
add_dependencies(ougon_web ougon_fonts)
set_target_properties(ougon_web PROPERTIES OUTPUT_NAME ougon SUFFIX ".js")
# SDL's audio needs these of Emscripten's library; from a file, as the shell would expand the "$".
file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set(_packed_assets)
foreach(folder Anims Msts Prefabs Scenes Sounds Sprites)
  list(APPEND _packed_assets "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/${folder}@/assets/${folder}")
endforeach()
target_link_options(ougon_web PRIVATE
  -sMODULARIZE=1 -sEXPORT_NAME=createOugon -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sMINIFY_HTML=0
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString']"
  ${_packed_assets}
  "SHELL:--preload-file ${OUGON_SUBSET_FONT_DIR}/Mplus1-Bold.otf@/fonts/Mplus1-Bold.otf"
  "SHELL:--preload-file ${OUGON_SUBSET_FONT_DIR}/Mplus1-Medium.otf@/fonts/Mplus1-Medium.otf")
