# Typesetting of the BBSR two-column report (8 pt, justified): the widest
# inter-word gap of each justified line against a normal space, and numbers
# left apart from their unit at a line end. Reads the report that
# bench-whole-report-bbsr writes.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
brixtal_benchmark(justified-gaps
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/justified-gaps.py
          ${CMAKE_CURRENT_BINARY_DIR}/whole-report-bbsr/report.pdf --limit 2.5)
add_dependencies(bench-justified-gaps bench-whole-report-bbsr)
