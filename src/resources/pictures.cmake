# PNG pictures (palette buttons, tool bar and transport pictures, dialog
# artwork): drawn at build time by tools/picturegen, partly from the glyph
# SVGs, then compiled into kuvoscore. ":/icons/palette/note4.png" is
# ${KUVO_PICTURE_DIR}/icons/palette/note4.png.
set(KUVO_PICTURE_DIR ${CMAKE_BINARY_DIR}/resources/pictures)
set(KUVO_PICTURE_QRC ${KUVO_PICTURE_DIR}/pictures.qrc)
add_custom_command(OUTPUT ${KUVO_PICTURE_QRC}
  # Qt keeps its platform objects until exit; the leak check would report them.
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:picturegen> --glyphs ${KUVO_GLYPH_DIR} --out ${KUVO_PICTURE_DIR} --qrc ${KUVO_PICTURE_QRC}
  DEPENDS picturegen kuvo_glyphs ${KUVO_GLYPH_QRC}
  COMMENT "Drawing pictures"
  VERBATIM)
add_custom_target(kuvo_pictures DEPENDS ${KUVO_PICTURE_QRC})
kuvo_add_generated_qrc(kuvoscore pictures ${KUVO_PICTURE_QRC} DEPENDS kuvo_pictures ${KUVO_PICTURE_QRC})
