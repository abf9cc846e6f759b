# The whole iSFP report of every sample measure from the staged installation,
# against LibreOffice converting our RTF of it.
add_executable(bench-whole-report ${CMAKE_CURRENT_LIST_DIR}/wholereport.cpp)
target_link_libraries(bench-whole-report PRIVATE brixtal_core)
brixtal_benchmark(whole-report
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/whole-report.sh $<TARGET_FILE:bench-whole-report>
          ${PROJECT_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/whole-report
  DEPENDS bench-whole-report stage)
