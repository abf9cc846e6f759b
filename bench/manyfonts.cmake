# A custom text whose every word names a font of its own, from 1,250 to
# 20,000 fonts: the rate (fonts/s) should stay level (Google Benchmark).
brixtal_google_benchmark(bench_manyfonts SOURCES ${CMAKE_CURRENT_LIST_DIR}/manyfonts_bench.cpp LIBS brixtal_engine)
