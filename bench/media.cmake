# The credits animation: one 50 ms tick with its five sprites.
tramonda_bench(bench_media ${CMAKE_CURRENT_LIST_DIR}/bench_media.cpp)
