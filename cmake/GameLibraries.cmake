# The game's libraries, one a folder of src/, the same on every platform. The including file has
# made the targets ougon_gmp and ougon_sdl2, ougon_crypto, nlohmann_json::nlohmann_json and
# Threads::Threads, and adds what differs by platform: the backup's transport, the font lookup
# and the device information.
#
# Each library may include only its own folder and those of the libraries it uses, directly or
# through others. Its include path is a folder of links to exactly those headers
# (layers/<target>/<folder>/*.h in the build tree), so an include of any other folder does not
# compile. A library can only use libraries made before it, so the graph has no cycle.

# ougon_layer(<target> FOLDER <folder> [HEADERS <folder>...] [USES <layer>...] [LINKS <lib>...]
#             [EXCLUDE <file>...])
# The static library of src/<folder>/*.cpp but the EXCLUDE files; HEADERS are further folders
# whose headers belong to it (their sources are added by platform). USES are layers made before,
# LINKS other libraries.
function(ougon_layer target)
  cmake_parse_arguments(L "" "FOLDER" "HEADERS;USES;LINKS;EXCLUDE" ${ARGN})
  set(folders ${L_FOLDER} ${L_HEADERS})
  foreach(used ${L_USES})
    get_property(used_folders GLOBAL PROPERTY OUGON_LAYER_FOLDERS_${used})
    if(NOT used_folders)
      message(FATAL_ERROR "${target} uses ${used}, which is no layer made before it")
    endif()
    list(APPEND folders ${used_folders})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set_property(GLOBAL PROPERTY OUGON_LAYER_FOLDERS_${target} ${folders})

  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  file(REMOVE_RECURSE ${root})
  foreach(folder ${folders})
    file(MAKE_DIRECTORY ${root}/${folder})
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
    foreach(header ${headers})
      get_filename_component(header_name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${folder}/${header_name} SYMBOLIC)
    endforeach()
  endforeach()

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${L_FOLDER}/*.cpp)
  foreach(excluded ${L_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${L_FOLDER}/${excluded})
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${L_USES} ${L_LINKS})
endfunction()

# Value types, the wall clock, randomness, the development log, the run's settings.
ougon_layer(ougon_base FOLDER base LINKS Threads::Threads)
target_include_directories(ougon_base PUBLIC ${CMAKE_BINARY_DIR}/generated)

# The catalogue of every text the player reads, in each language, and the language shown.
ougon_layer(ougon_text FOLDER text USES ougon_base)

# Game rules and numbers: constants, enumerations, the game state, gold arithmetic and texts.
ougon_layer(ougon_core FOLDER core USES ougon_base ougon_text LINKS ougon_gmp)

# The engine model: node tree, components, tweens, scenes, resources, services. No SDL. The
# browser's storage and device information (platform/web) belong to it.
ougon_layer(ougon_platform FOLDER platform HEADERS platform/web USES ougon_base ougon_text
  LINKS nlohmann_json::nlohmann_json Threads::Threads ougon_crypto
  EXCLUDE DeviceInfo.cpp CreditsPage.cpp CryptoLibrary.cpp DynamicLibrary.cpp)

# Persistence: the master tables, the player record and its save store, the backup.
ougon_layer(ougon_data FOLDER data USES ougon_core ougon_platform
  LINKS ougon_crypto nlohmann_json::nlohmann_json EXCLUDE BackupClientCurl.cpp BackupClientFetch.cpp CurlLibrary.cpp)

# SDL2 backends: renderer, text, pictures, audio, window, events.
ougon_layer(ougon_sdl FOLDER platform/sdl USES ougon_platform LINKS ougon_sdl2 EXCLUDE FontLocator.cpp)

# What every screen and the field call: sound effects, music, input, dialogs, videos, toasts.
ougon_layer(ougon_services FOLDER services USES ougon_data)

# The field: facilities, sky, camera, treasure chests.
ougon_layer(ougon_world FOLDER world USES ougon_services)

# The screens over the field: HUD, menus, shop, missions, options, title, opening, balloon.
ougon_layer(ougon_screens FOLDER screens USES ougon_world)

# The game's loop, start-up and scene fades, and the registration of every controller.
ougon_layer(ougon_game FOLDER game USES ougon_screens)

# The application: command line, frame loop, windowed and headless runs.
ougon_layer(ougon_app FOLDER app USES ougon_game ougon_sdl EXCLUDE main.cpp)
