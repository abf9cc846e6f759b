# The preview's search and side panel on a 500-page report: building the
# text index, a search per key press, and opening with and without the panel.
brixtal_google_benchmark(bench_previewsearch SOURCES ${CMAKE_CURRENT_LIST_DIR}/previewsearch_bench.cpp
                         LIBS brixtal_engine_ui)
