# Report pages through brixtal-template: 200 pages, each with two photos,
# about 2,500 characters of justified HTML text and a bulleted list.
add_executable(bench-report-data ${CMAKE_CURRENT_LIST_DIR}/reportdata.cpp)
target_link_libraries(bench-report-data PRIVATE Qt6::Gui)
brixtal_benchmark(report-pdf
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/report-pdf.sh $<TARGET_FILE:bench-report-data>
          $<TARGET_FILE:brixtal-template> ${CMAKE_CURRENT_BINARY_DIR}/report-data 200
  DEPENDS bench-report-data brixtal-template)
# The preview of the same 200 pages: time to the first page and per page turned.
brixtal_benchmark(preview
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/preview.sh $<TARGET_FILE:bench-report-data>
          $<TARGET_FILE:brixtal-template> ${CMAKE_CURRENT_BINARY_DIR}/preview-data 200 30
  DEPENDS bench-report-data brixtal-template)
# The memory of many prepared pages: brixtal-template --times 500, 1000, 2000.
brixtal_benchmark(template-times
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/template-times.sh $<TARGET_FILE:bench-report-data>
          $<TARGET_FILE:brixtal-template> ${CMAKE_CURRENT_BINARY_DIR}/template-times-data
  DEPENDS bench-report-data brixtal-template)
