# Loading a report's entry list (the report file's "Items", what "Laden" and
# brixtal-report do) with 100 to 5,000 custom texts beside every measure:
# the time per entry should stay level (Google Benchmark).
brixtal_google_benchmark(bench_reportload SOURCES ${CMAKE_CURRENT_LIST_DIR}/reportload_bench.cpp LIBS brixtal_core)
