tramonda_bench(bench_destinations ${CMAKE_CURRENT_LIST_DIR}/bench_destinations.cpp)
