# Record files: scan, deletion and reading one record, against plain read()/write() of the same file.
tramonda_bench(bench_records ${CMAKE_CURRENT_LIST_DIR}/bench_records.cpp)
