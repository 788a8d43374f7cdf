# The archive windows walked step by step over large archives; the slowest step of each kind.
tramonda_bench(bench_walk ${CMAKE_CURRENT_LIST_DIR}/bench_walk.cpp)
