include(${PROJECT_SOURCE_DIR}/cmake/KuvoResources.cmake)

# Translations: the Turkish source is compiled to a .qm file that is built
# into the program as ":/tr/sorvanel_tr.qm".
set(KUVO_TS ${CMAKE_CURRENT_LIST_DIR}/translations/sorvanel_tr.ts)
set_source_files_properties(${KUVO_TS} PROPERTIES OUTPUT_LOCATION ${CMAKE_CURRENT_BINARY_DIR}/tr)
qt5_add_translation(KUVO_QM ${KUVO_TS})
set(KUVO_TR_QRC ${CMAKE_CURRENT_BINARY_DIR}/tr/translations.qrc)
file(WRITE ${KUVO_TR_QRC} "<RCC>\n  <qresource prefix=\"/tr\">\n    <file>sorvanel_tr.qm</file>\n  </qresource>\n</RCC>\n")
kuvo_add_generated_qrc(kuvocore translations ${KUVO_TR_QRC} DEPENDS ${KUVO_QM})
