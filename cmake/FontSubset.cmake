# The M+ fonts cut down to the characters the game can show (tools/subset-fonts), into
# ${CMAKE_BINARY_DIR}/fonts: the browser build packs them, the desktop game finds them there
# beside it (and installed), and a test checks that they hold every character the game can show.
# Sets OUGON_SUBSET_FONT_DIR and the target ougon_fonts when Python's fontTools and the M+ fonts
# are there; without them the desktop game sets its text in the full M+ fonts.

# Programs built into `folder` (tests, benchmarks) set their text in the game's faces too.
function(ougon_fonts_beside folder)
  if(TARGET ougon_fonts)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${OUGON_SUBSET_FONT_DIR} ${folder}/fonts SYMBOLIC)
  endif()
endfunction()

find_path(OUGON_MPLUS_FONT_DIR Mplus1-Bold.otf
  PATHS /usr/share /usr/local/share PATH_SUFFIXES fonts/opentype/mplus
  DOC "Folder of the M+ fonts (Debian package fonts-mplus)" NO_CMAKE_FIND_ROOT_PATH)

# The first Python found that has fontTools (a Python of one's own on the PATH may lack it).
if(NOT OUGON_FONT_PYTHON)
  find_program(_path_python NAMES python3 NO_CACHE NO_CMAKE_FIND_ROOT_PATH)
  foreach(candidate ${_path_python} /usr/bin/python3)
    execute_process(COMMAND ${candidate} -c "import fontTools.subset"
      RESULT_VARIABLE _no_fonttools OUTPUT_QUIET ERROR_QUIET)
    if(_no_fonttools EQUAL 0)
      set(OUGON_FONT_PYTHON ${candidate} CACHE FILEPATH "Python with fontTools, for tools/subset-fonts")
      break()
    endif()
  endforeach()
endif()

if(NOT OUGON_FONT_PYTHON OR NOT OUGON_MPLUS_FONT_DIR)
  message(STATUS "Font subset: not made (needs Python's fontTools and the M+ fonts)")
  return()
endif()

set(OUGON_SUBSET_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
file(GLOB_RECURSE _font_texts CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/assets/Msts/*.tsv
  ${CMAKE_SOURCE_DIR}/assets/Scenes/*.json ${CMAKE_SOURCE_DIR}/assets/Prefabs/*.json)
add_custom_command(
  OUTPUT ${OUGON_SUBSET_FONT_DIR}/Mplus1-Bold.otf ${OUGON_SUBSET_FONT_DIR}/Mplus1-Medium.otf
         ${OUGON_SUBSET_FONT_DIR}/characters.txt
  COMMAND ${OUGON_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/tools/subset-fonts
          --fonts ${OUGON_MPLUS_FONT_DIR} --out ${OUGON_SUBSET_FONT_DIR} --source ${CMAKE_SOURCE_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/subset-fonts ${_font_texts}
  COMMENT "Cutting the M+ fonts down to the game's characters"
  VERBATIM)
set(OUGON_SUBSET_FONTS ${OUGON_SUBSET_FONT_DIR}/Mplus1-Bold.otf ${OUGON_SUBSET_FONT_DIR}/Mplus1-Medium.otf)
add_custom_target(ougon_fonts ALL DEPENDS ${OUGON_SUBSET_FONTS})
