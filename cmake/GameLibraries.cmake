# The game's libraries, the same on every platform. The including file has made the targets
# ougon_gmp and ougon_sdl2, OpenSSL::Crypto, nlohmann_json::nlohmann_json and Threads::Threads,
# and adds what differs by platform: the cloud copy's transport, the font lookup and the device
# information.

# Shared base: value types, the wall clock, randomness, the development log, the run's settings.
file(GLOB OUGON_BASE_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/base/*.cpp)
add_library(ougon_base STATIC ${OUGON_BASE_SRC})
target_include_directories(ougon_base PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(ougon_base PUBLIC Threads::Threads)

# Engine model: node tree, components, tweens, scenes, resources, services. No SDL.
file(GLOB OUGON_PLATFORM_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
list(FILTER OUGON_PLATFORM_SRC EXCLUDE REGEX ".*/platform/DeviceInfo\\.cpp$")
add_library(ougon_platform STATIC ${OUGON_PLATFORM_SRC})
target_include_directories(ougon_platform PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(ougon_platform PUBLIC ougon_base nlohmann_json::nlohmann_json Threads::Threads OpenSSL::Crypto)

# Game rules and persistence. No SDL.
file(GLOB OUGON_CORE_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/core/*.cpp ${CMAKE_SOURCE_DIR}/src/data/*.cpp)
list(FILTER OUGON_CORE_SRC EXCLUDE REGEX ".*/data/BackupClient(Curl|Fetch)\\.cpp$")
add_library(ougon_core STATIC ${OUGON_CORE_SRC})
target_link_libraries(ougon_core PUBLIC ougon_platform ougon_gmp OpenSSL::Crypto)

# SDL2 backends: renderer, text, pictures, audio, window, events.
file(GLOB OUGON_SDL_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/sdl/*.cpp)
list(FILTER OUGON_SDL_SRC EXCLUDE REGEX ".*/sdl/FontLocator\\.cpp$")
add_library(ougon_sdl STATIC ${OUGON_SDL_SRC})
target_link_libraries(ougon_sdl PUBLIC ougon_platform ougon_sdl2)

# Screens and world controllers.
file(GLOB OUGON_GAME_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/screens/*.cpp ${CMAKE_SOURCE_DIR}/src/world/*.cpp)
add_library(ougon_game STATIC ${OUGON_GAME_SRC})
target_link_libraries(ougon_game PUBLIC ougon_core ougon_platform)

# The application: command line, frame loop, headless runner.
file(GLOB OUGON_APP_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
list(FILTER OUGON_APP_SRC EXCLUDE REGEX ".*/main\\.cpp$")
add_library(ougon_app STATIC ${OUGON_APP_SRC})
target_link_libraries(ougon_app PUBLIC ougon_game ougon_sdl)
