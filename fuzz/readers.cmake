# The readers of measure files.
brixtal_fuzz_target(fuzz_textblock ${CMAKE_CURRENT_LIST_DIR}/textblock_fuzz.cpp ${CMAKE_CURRENT_LIST_DIR}/fuzzinput.h)
brixtal_fuzz_target(fuzz_tablefile ${CMAKE_CURRENT_LIST_DIR}/tablefile_fuzz.cpp ${CMAKE_CURRENT_LIST_DIR}/fuzzinput.h)
