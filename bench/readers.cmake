# Reading measure files, and the preview of a selected measure.
brixtal_google_benchmark(bench_readers SOURCES ${CMAKE_CURRENT_LIST_DIR}/readers_bench.cpp LIBS brixtal_forms)
