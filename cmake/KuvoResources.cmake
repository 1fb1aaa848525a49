# Compiles a qrc file whose files are produced during the build (AUTORCC
# would read the list before the files exist).
#   kuvo_add_generated_qrc(TARGET NAME QRC DEPENDS files...)
function(kuvo_add_generated_qrc target name qrc)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/qrc_${name}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND Qt5::rcc -name ${name} -o ${out} ${qrc}
    DEPENDS ${qrc} ${ARG_DEPENDS}
    COMMENT "Compiling resources ${name}")
  set_source_files_properties(${qrc} PROPERTIES SKIP_AUTORCC ON)
  set_source_files_properties(${out} PROPERTIES GENERATED TRUE SKIP_AUTOMOC ON SKIP_UNITY_BUILD_INCLUSION ON)
  target_sources(${target} PRIVATE ${out})
endfunction()
