# The tuning libraries, the empty-score templates and the sample scores
# (":/Library/tuning/...", ":/Library/csv/...", ":/Library/score/..."): written at build time by tools/librarygen through
# the program's own score writer. The generator links kuvocore, so what it
# writes cannot be compiled into kuvocore itself: it forms the resource
# object kuvolibrary, which the program and every test executable link
# (its resources register themselves when the executable starts).
set(KUVO_LIBRARY_DIR ${CMAKE_BINARY_DIR}/resources/library)
set(KUVO_LIBRARY_QRC ${KUVO_LIBRARY_DIR}/library.qrc)
set(KUVO_LIBRARY_FILES
  ${KUVO_LIBRARY_DIR}/tuning/scales.kuvo ${KUVO_LIBRARY_DIR}/tuning/gamlar.kuvo
  ${KUVO_LIBRARY_DIR}/tuning/makamlar.kuvo ${KUVO_LIBRARY_DIR}/tuning/microtonal.kuvo
  ${KUVO_LIBRARY_DIR}/csv/empty_score_tr_neutral.kvxml ${KUVO_LIBRARY_DIR}/csv/empty_score_tr_treble.kvxml
  ${KUVO_LIBRARY_DIR}/csv/usuller.csv)
foreach(_sample "Au clair de la lune" "Frere Jacques" "Hanschen klein" "Hicaz Seyri" "Hüzzam Seyri" "Rast Seyri"
        "Uşşak Seyri")
  list(APPEND KUVO_LIBRARY_FILES "${KUVO_LIBRARY_DIR}/score/${_sample}.kuvo")
endforeach()
add_custom_command(OUTPUT ${KUVO_LIBRARY_QRC}
  BYPRODUCTS ${KUVO_LIBRARY_FILES}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:kuvo_librarygen> --out ${KUVO_LIBRARY_DIR}
  DEPENDS kuvo_librarygen
  COMMENT "Writing the tuning libraries and the score templates")
add_custom_target(kuvo_library DEPENDS ${KUVO_LIBRARY_QRC})
add_library(kuvolibrary OBJECT)
set_target_properties(kuvolibrary PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_link_libraries(kuvolibrary PRIVATE Qt5::Core)
kuvo_add_generated_qrc(kuvolibrary library ${KUVO_LIBRARY_QRC} DEPENDS kuvo_library ${KUVO_LIBRARY_QRC})
