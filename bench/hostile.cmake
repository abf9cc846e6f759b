# Hostile inputs: custom RTF with many runs in one paragraph (Google Benchmark),
# and memo texts of one long paragraph, one long word and one endless line
# through brixtal-template (whole-process timings).
brixtal_google_benchmark(bench_hostile SOURCES ${CMAKE_CURRENT_LIST_DIR}/hostile_bench.cpp LIBS brixtal_engine)
brixtal_benchmark(hostile-texts
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/hostile-texts.sh $<TARGET_FILE:brixtal-template>
          ${CMAKE_CURRENT_BINARY_DIR}/hostile-texts
  DEPENDS brixtal-template)
