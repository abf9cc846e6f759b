# A custom text whose every word names a font of its own, from 1,000 to
# 20,000 fonts: read, laid out, written as PDF, or written as RTF and DOCX.
# The rate (fonts/s) of each stage should stay level (Google Benchmark).
brixtal_google_benchmark(bench_manyfonts SOURCES ${CMAKE_CURRENT_LIST_DIR}/manyfonts_bench.cpp LIBS brixtal_engine)
