# Long texts in a memo and in a custom text, from 1 to 16 MB, and custom
# texts of 15,000 to 240,000 paragraphs: the rates should stay level
# (Google Benchmark).
brixtal_google_benchmark(bench_longtext SOURCES ${CMAKE_CURRENT_LIST_DIR}/longtext_bench.cpp LIBS brixtal_engine)
