# The Debian package of the install rules (cmake/Install.cmake), made by CPack: scripts/package.
# Its dependencies are the Debian packages of the libraries the programs link, which
# dpkg-shlibdeps reads off the binaries, libcurl and libcrypto, which the game opens, and the font
# it finds at run time.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ougon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle tapping game: dig gold and build a crew that digs for you")
# Debian's lines are at most 80 characters: these are kept within that.
set(CPACK_PACKAGE_DESCRIPTION "Tap the golden field to dig gold, hire people, tame animals and build bases
that earn gold per tap and per second, raise them to level 100, clear missions,
use three timed skills and find treasure chests. All of the game's text is
Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # ougon_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${OUGON_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${OUGON_OPTION_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-mplus)
# The game opens libcurl and libcrypto at run time, which dpkg-shlibdeps cannot see: the
# dependencies are the ones the libraries' shlibs entries give a program linked with them.
find_program(OUGON_DPKG_QUERY dpkg-query)
if(OUGON_DPKG_QUERY)
  foreach(soname ${OUGON_CURL_SONAME} ${OUGON_CRYPTO_SONAME})
    string(REGEX MATCH "^(.+)\\.so\\.(.+)$" _ ${soname})
    set(_shlibs_key "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
    execute_process(COMMAND ${OUGON_DPKG_QUERY} -S "*/${soname}" OUTPUT_VARIABLE _owner ERROR_QUIET)
    string(REGEX MATCH "^[^:,]+" _package "${_owner}")
    set(_shlibs "")
    if(_package)
      execute_process(COMMAND ${OUGON_DPKG_QUERY} --control-show ${_package} shlibs
                      OUTPUT_VARIABLE _shlibs ERROR_QUIET)
    endif()
    if(NOT _shlibs MATCHES "(^|\n)${_shlibs_key} ([^\n]+)")
      message(FATAL_ERROR "No shlibs entry of the Debian package of ${soname} was found")
    endif()
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${CMAKE_MATCH_2}")
  endforeach()
endif()
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)
