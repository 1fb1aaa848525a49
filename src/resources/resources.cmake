include(${PROJECT_SOURCE_DIR}/cmake/KuvoResources.cmake)

# Translations: one Turkish source per area of the program (translations/
# <area>_tr.ts, so that work on one area never touches another's file), all
# compiled into the one catalogue the program loads as ":/tr/sorvanel_tr.qm".
file(GLOB KUVO_TS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/translations/*_tr.ts)
set(KUVO_QM ${CMAKE_CURRENT_BINARY_DIR}/tr/sorvanel_tr.qm)
add_custom_command(OUTPUT ${KUVO_QM}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/tr
  COMMAND Qt5::lrelease -silent ${KUVO_TS} -qm ${KUVO_QM}
  DEPENDS ${KUVO_TS}
  COMMENT "Compiling the Turkish translation")
set(KUVO_TR_QRC ${CMAKE_CURRENT_BINARY_DIR}/tr/translations.qrc)
# Written only when its text changes: a rewrite would recompile the
# resources and relink everything on each configure.
file(CONFIGURE OUTPUT ${KUVO_TR_QRC} CONTENT "<RCC>\n  <qresource prefix=\"/tr\">\n    <file>sorvanel_tr.qm</file>\n  </qresource>\n</RCC>\n")
kuvo_add_generated_qrc(kuvoscore translations ${KUVO_TR_QRC} DEPENDS ${KUVO_QM})
