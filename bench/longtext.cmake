# Long texts in a memo and in a custom text, from 1 to 4 MB: time per
# megabyte should stay level (Google Benchmark).
brixtal_google_benchmark(bench_longtext SOURCES ${CMAKE_CURRENT_LIST_DIR}/longtext_bench.cpp LIBS brixtal_engine)
