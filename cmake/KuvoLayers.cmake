# The program's libraries, read from the layering table of
# docs/architecture.md, the one place that states which folder may use which.
#
# kuvo_read_layers(<architecture.md>) sets
#   KUVO_LAYER_TOPS            the top folders of src/ in table order ("score", "fileformat" ...)
#   KUVO_LAYER_DEPS_<top>      the top folders whose libraries <top>'s library links
# A folder row "| `a/b/` | ... | `c/`, `d/` |" joins the library of its top
# folder a/ and makes it link c's and d's. Every file is built into its own
# top folder's library and no other.

function(_kuvo_top_folder path out)
  string(REGEX REPLACE "/+$" "" path "${path}")
  string(REGEX REPLACE "/.*$" "" path "${path}")
  if(path STREQUAL "" OR path STREQUAL ".")
    set(path ".")
  endif()
  set(${out} ${path} PARENT_SCOPE)
endfunction()

macro(kuvo_read_layers markdown)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${markdown})
  file(READ ${markdown} _kuvo_text)
  # One list element per line; cells are split on "|" below, so a ";" or a
  # bracket in the prose must not reach CMake's list syntax.
  string(REPLACE ";" "," _kuvo_text "${_kuvo_text}")
  string(REPLACE "[" "(" _kuvo_text "${_kuvo_text}")
  string(REPLACE "]" ")" _kuvo_text "${_kuvo_text}")
  string(REPLACE "\n" ";" _kuvo_lines "${_kuvo_text}")
  set(KUVO_LAYER_TOPS)
  foreach(_kuvo_line IN LISTS _kuvo_lines)
    if(NOT _kuvo_line MATCHES "^\\| *`")
      continue()
    endif()
    string(REPLACE "|" ";" _kuvo_cells "${_kuvo_line}")
    list(REMOVE_AT _kuvo_cells 0)
    list(GET _kuvo_cells -1 _kuvo_lastcell)
    if(_kuvo_lastcell MATCHES "^ *$")
      list(REMOVE_AT _kuvo_cells -1)
    endif()
    list(GET _kuvo_cells 0 _kuvo_subjectcell)
    string(REGEX MATCHALL "`[^`]+`" _kuvo_subject "${_kuvo_subjectcell}")
    list(LENGTH _kuvo_subject _kuvo_count)
    if(NOT _kuvo_count EQUAL 1)
      continue()
    endif()
    string(REPLACE "`" "" _kuvo_subject "${_kuvo_subject}")
    if(_kuvo_subject MATCHES "/$")
      _kuvo_top_folder(${_kuvo_subject} _kuvo_top)
      if(_kuvo_top STREQUAL ".")
        continue()
      endif()
      if(NOT _kuvo_top IN_LIST KUVO_LAYER_TOPS)
        list(APPEND KUVO_LAYER_TOPS ${_kuvo_top})
        set(KUVO_LAYER_DEPS_${_kuvo_top})
      endif()
      list(GET _kuvo_cells -1 _kuvo_allowed)
      string(REGEX MATCHALL "`[^`]+`" _kuvo_allowed "${_kuvo_allowed}")
      foreach(_kuvo_name ${_kuvo_allowed})
        string(REPLACE "`" "" _kuvo_name "${_kuvo_name}")
        _kuvo_top_folder(${_kuvo_name} _kuvo_dep)
        if(NOT _kuvo_dep STREQUAL "." AND NOT _kuvo_dep STREQUAL _kuvo_top)
          list(APPEND KUVO_LAYER_DEPS_${_kuvo_top} ${_kuvo_dep})
        endif()
      endforeach()
      list(REMOVE_DUPLICATES KUVO_LAYER_DEPS_${_kuvo_top})
    endif()
  endforeach()

  # A folder holding code without a row would silently drop out of the program.
  file(GLOB _kuvo_dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(_kuvo_dir ${_kuvo_dirs})
    get_filename_component(_kuvo_name ${_kuvo_dir} NAME)
    file(GLOB_RECURSE _kuvo_code ${_kuvo_dir}/*.cpp)
    if(IS_DIRECTORY ${_kuvo_dir} AND _kuvo_code AND NOT _kuvo_name IN_LIST KUVO_LAYER_TOPS)
      message(FATAL_ERROR "src/${_kuvo_name}/ holds code but has no row in the layering table of ${markdown}")
    endif()
  endforeach()
endmacro()

# kuvo<top>: every source under src/<top>/. The list of what it compiles is
# written to <build>/librarysources/kuvo<top>.txt, which the architecture
# test reads to see that no file is built into another folder's library.
function(kuvo_add_folder_library top)
  set(_lib kuvo${top})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/${top}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${top}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/${top}/*.ui)
  set(_code ${_sources})
  list(FILTER _code INCLUDE REGEX "\\.cpp$")
  set(_deps)
  foreach(_dep ${KUVO_LAYER_DEPS_${top}})
    list(APPEND _deps kuvo${_dep})
  endforeach()
  if(NOT _code)
    # Only headers so far: users still get the folders below.
    add_library(${_lib} INTERFACE)
    target_include_directories(${_lib} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${_lib} INTERFACE ${_deps} Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Svg Qt5::Xml)
    return()
  endif()
  add_library(${_lib} SHARED ${_sources})
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/librarysources/${_lib}.txt
    CONTENT "$<JOIN:$<TARGET_PROPERTY:${_lib},SOURCES>,\n>\n")
  # Program texts go through QStringLiteral, QLatin1String or tr(): no silent
  # conversion from 8-bit strings.
  target_compile_definitions(${_lib} PRIVATE QT_NO_CAST_FROM_ASCII)
  target_include_directories(${_lib} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${_lib} PUBLIC ${_deps} Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Svg Qt5::Xml)
  target_link_libraries(${_lib} PRIVATE ${KUVO_FOLDER_PACKAGES_${top}})
  # Every symbol resolved at link time: an upward call cannot link. Clang's
  # sanitizer runtimes live in the executable only, so there it cannot hold.
  if(NOT (CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (KUVO_SANITIZE OR KUVO_FUZZ)))
    target_link_options(${_lib} PRIVATE -Wl,--no-undefined)
  endif()
  if(KUVO_PCH)
    target_precompile_headers(${_lib} PRIVATE <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets>)
  endif()
  if(KUVO_UNITY)
    set_target_properties(${_lib} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 24)
  endif()
endfunction()
