# Deployment settings, compiled into the program (there is no configuration file).
# Override any of them with -D<NAME>=<value> when configuring.
set(OUGON_APP_IDENTIFIER "com.ougon.game" CACHE STRING "Application identifier; contains \"dev\" in development builds")
set(OUGON_COMPANY_NAME "Ougon" CACHE STRING "Company name: data directory and save file name")
set(OUGON_PRODUCT_NAME "Ougon" CACHE STRING "Product name: data directory and save file name")
set(OUGON_ADS_GAME_ID_ANDROID "3051234" CACHE STRING "Rewarded-video game identifier")
set(OUGON_ADS_GAME_ID_IOS "3051235" CACHE STRING "Rewarded-video game identifier (iOS)")
# The backup's database (a hosted JSON-tree database, over its REST interface); empty: no backup.
set(OUGON_FIREBASE_DB_URL_DEV "" CACHE STRING "Cloud database URL in development mode (empty: none)")
set(OUGON_FIREBASE_DB_URL_PROD "" CACHE STRING "Cloud database URL (empty: none)")
# Build trees configured before hold the placeholder address the default once was.
foreach(_setting OUGON_FIREBASE_DB_URL_DEV OUGON_FIREBASE_DB_URL_PROD)
  if("${${_setting}}" MATCHES "^https://ougon-(dev|prod)\\.firebaseio\\.example$")
    set_property(CACHE ${_setting} PROPERTY VALUE "")
  endif()
endforeach()
set(OUGON_OPTION_URL "https://ougon.example/" CACHE STRING "Product page base URL, ending with /")
set(OUGON_SAVE_AES_KEY "Qm7tPx2LwN9rKs4V" CACHE STRING "Save file AES-128 key (16 characters)")
set(OUGON_SAVE_AES_IV "Hy3eTb8ZuR5cFo1D" CACHE STRING "Save file AES-128 initialisation vector (16 characters)")

set(OUGON_PACKAGE_MAINTAINER "Ougon <support@ougon.example>" CACHE STRING "Maintainer named in the Debian package")

string(LENGTH "${OUGON_SAVE_AES_KEY}" _key_len)
string(LENGTH "${OUGON_SAVE_AES_IV}" _iv_len)
if(NOT _key_len EQUAL 16 OR NOT _iv_len EQUAL 16)
  message(FATAL_ERROR "OUGON_SAVE_AES_KEY and OUGON_SAVE_AES_IV must be 16 characters each")
endif()

# Where an installed copy keeps the game (games/, as Debian does; the tool goes to bin/), its
# assets, its cut-down fonts and its documents, and the way there from the programs, which find
# them so (src/base/AssetsLocation.h, src/platform/CreditsPage.cpp).
include(GNUInstallDirs)
set(OUGON_INSTALL_GAMEDIR games)
set(OUGON_INSTALL_ASSETS_DIR ${CMAKE_INSTALL_DATADIR}/ougon/assets)
set(OUGON_INSTALL_FONTS_DIR ${CMAKE_INSTALL_DATADIR}/ougon/fonts)
set(OUGON_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/ougon)
file(RELATIVE_PATH OUGON_INSTALLED_ASSETS_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${OUGON_INSTALL_ASSETS_DIR})
file(RELATIVE_PATH _assets_from_games /prefix/${OUGON_INSTALL_GAMEDIR} /prefix/${OUGON_INSTALL_ASSETS_DIR})
if(NOT _assets_from_games STREQUAL OUGON_INSTALLED_ASSETS_FROM_BIN)
  message(FATAL_ERROR "CMAKE_INSTALL_BINDIR (${CMAKE_INSTALL_BINDIR}) must lie as deep as ${OUGON_INSTALL_GAMEDIR}/: "
                      "both programs find the assets by one way from their folder")
endif()
file(RELATIVE_PATH OUGON_INSTALLED_FONTS_FROM_GAMEDIR /prefix/${OUGON_INSTALL_GAMEDIR} /prefix/${OUGON_INSTALL_FONTS_DIR})
file(RELATIVE_PATH OUGON_INSTALLED_COPYRIGHT_FROM_GAMEDIR /prefix/${OUGON_INSTALL_GAMEDIR} /prefix/${OUGON_INSTALL_DOCDIR}/copyright)

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
