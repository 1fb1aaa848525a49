# Glyph SVGs: written at build time from the Bravura music font (installed
# from the npm registry by scripts/install-deps.sh, which run.sh and test.sh
# source) and a free serif font for words, then compiled into kuvoscore. ":/accidentals/svg/natural.svg" is
# ${KUVO_GLYPH_DIR}/accidentals/svg/natural.svg (KUVO_GLYPH_DIR is set in the top CMakeLists.txt).
set(KUVO_BRAVURA_DIR ${PROJECT_SOURCE_DIR}/third_party/node_modules/@vexflow-fonts/bravura)
foreach(_f bravura.otf metadata.json LICENSE.txt)
  if(NOT EXISTS ${KUVO_BRAVURA_DIR}/${_f})
    message(FATAL_ERROR "${KUVO_BRAVURA_DIR}/${_f} is missing: ./run.sh or ./test.sh installs it")
  endif()
endforeach()

set(_serif_hints /usr/share/fonts/truetype/liberation /usr/share/fonts/truetype/liberation2)
find_file(KUVO_SERIF_ITALIC LiberationSerif-Italic.ttf PATHS ${_serif_hints} REQUIRED)
find_file(KUVO_SERIF_BOLD_ITALIC LiberationSerif-BoldItalic.ttf PATHS ${_serif_hints} REQUIRED)
find_file(KUVO_SERIF_BOLD LiberationSerif-Bold.ttf PATHS ${_serif_hints} REQUIRED)

set(KUVO_GLYPH_QRC ${KUVO_GLYPH_DIR}/glyphs.qrc)
add_custom_command(OUTPUT ${KUVO_GLYPH_QRC}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:kuvo_glyphgen>
          --music ${KUVO_BRAVURA_DIR}/bravura.otf --metadata ${KUVO_BRAVURA_DIR}/metadata.json
          --italic ${KUVO_SERIF_ITALIC} --bold-italic ${KUVO_SERIF_BOLD_ITALIC} --bold ${KUVO_SERIF_BOLD}
          --licence ${KUVO_BRAVURA_DIR}/LICENSE.txt --out ${KUVO_GLYPH_DIR}
  DEPENDS kuvo_glyphgen ${KUVO_BRAVURA_DIR}/bravura.otf ${KUVO_BRAVURA_DIR}/metadata.json
          ${KUVO_BRAVURA_DIR}/LICENSE.txt
  COMMENT "Writing glyph SVGs")
add_custom_target(kuvo_glyphs DEPENDS ${KUVO_GLYPH_QRC})
kuvo_add_generated_qrc(kuvoscore glyphs ${KUVO_GLYPH_QRC} DEPENDS kuvo_glyphs ${KUVO_GLYPH_QRC})
