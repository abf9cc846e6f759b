# "make run" starts the program from a complete installation staged in the
# build folder, in the developer layout (marker file next to the program):
#   bin/ Programm/ images/ data/ reports/ Export/ customRTFs/
set(STAGE ${PROJECT_BINARY_DIR})
set_target_properties(brixtal PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${STAGE}/bin)
if(TARGET brixtal-report)
  set_target_properties(brixtal-report PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${STAGE}/bin)
endif()

add_custom_target(stage ALL
  COMMAND ${CMAKE_COMMAND}
          -DSOURCE=${PROJECT_SOURCE_DIR} -DSTAGE=${STAGE}
          -P ${PROJECT_SOURCE_DIR}/cmake/stage.cmake
  COMMENT "Staging the sample installation"
  VERBATIM)
add_dependencies(stage brixtal)
# Build-time generators (pictures) register themselves as dependencies of stage.
