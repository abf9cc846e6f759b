# "make run" starts the program from a complete installation staged in the
# build folder, in the developer layout (marker file next to the program):
#   bin/ Programm/ images/ data/ reports/ Export/ customRTFs/
set(STAGE ${PROJECT_BINARY_DIR})
set_target_properties(brixtal PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${STAGE}/bin)
if(TARGET brixtal-report)
  set_target_properties(brixtal-report PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${STAGE}/bin)
endif()

# The German hyphenation patterns go with the program (BRIXTAL_HYPHEN_PATTERNS,
# found in src/CMakeLists.txt).
add_custom_target(stage ALL
  COMMAND ${CMAKE_COMMAND}
          -DSOURCE=${PROJECT_SOURCE_DIR} -DSTAGE=${STAGE} -DHYPHEN_PATTERNS=${BRIXTAL_HYPHEN_PATTERNS}
          -P ${PROJECT_SOURCE_DIR}/cmake/stage.cmake
  COMMENT "Staging the sample installation"
  VERBATIM)
add_dependencies(stage brixtal)
# Build-time generators (pictures) register themselves as dependencies of stage.

# "make demo": PDF and RTF of a few sample measures, written by the headless
# exporter from the staged installation into build/demo/.
if(TARGET brixtal-report)
  set(DEMO_DIR ${PROJECT_BINARY_DIR}/demo)
  set(demo_commands)
  foreach(entry "awm5;isfp" "f3;isfp" "ab4;isfp" "sd1;isfp")
    list(GET entry 0 id)
    list(GET entry 1 base)
    list(APPEND demo_commands
      COMMAND ${CMAKE_COMMAND} -E env BRIXTAL_NO_OPEN=1 QT_QPA_PLATFORM=offscreen
              $<TARGET_FILE:brixtal-report> --root ${STAGE} --measure ${id} --text-base ${base}
              --pdf ${DEMO_DIR}/${id}.pdf --rtf ${DEMO_DIR}/${id}.rtf)
  endforeach()
  # BBSR pages: a standard measure in both layouts, a special measure.
  foreach(entry "awm1;2;awm1-bbsr-zweispaltig" "awm1;1;awm1-bbsr-einspaltig" "da2;2;da2-bbsr")
    list(GET entry 0 id)
    list(GET entry 1 columns)
    list(GET entry 2 name)
    list(APPEND demo_commands
      COMMAND ${CMAKE_COMMAND} -E env BRIXTAL_NO_OPEN=1 QT_QPA_PLATFORM=offscreen
              $<TARGET_FILE:brixtal-report> --root ${STAGE} --measure ${id} --text-base bbsr
              --columns ${columns} --pdf ${DEMO_DIR}/${name}.pdf --rtf ${DEMO_DIR}/${name}.rtf)
  endforeach()
  add_custom_target(demo
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DEMO_DIR}
    ${demo_commands}
    COMMAND ${CMAKE_COMMAND} -E echo "Demo exports in ${DEMO_DIR}"
    DEPENDS stage brixtal-report
    VERBATIM)
endif()
