# The whole iSFP report of every sample measure from the staged installation,
# against LibreOffice converting our RTF of it.
add_executable(whole-report-generator ${CMAKE_CURRENT_LIST_DIR}/wholereport.cpp)
target_link_libraries(whole-report-generator PRIVATE brixtal_core)
brixtal_benchmark(whole-report
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/whole-report.sh $<TARGET_FILE:whole-report-generator>
          ${PROJECT_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/whole-report
  DEPENDS whole-report-generator stage)
# The same for the BBSR text base (two-column pages, the richest of the program).
brixtal_benchmark(whole-report-bbsr
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/whole-report.sh $<TARGET_FILE:whole-report-generator>
          ${PROJECT_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/whole-report-bbsr bbsr
  DEPENDS whole-report-generator stage)
