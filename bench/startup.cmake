# Start-up: the program up to its password window and its main window, against a bare Qt
# Widgets program showing one dialog, each started as a process of its own.
tramonda_bench(bench_startup ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp)
