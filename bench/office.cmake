# Grid to Excel against openpyxl (write-only mode) writing the same cells in the same run.
tramonda_bench(bench_office ${CMAKE_CURRENT_LIST_DIR}/bench_office.cpp)
target_compile_definitions(bench_office PRIVATE
    OPENPYXL_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/openpyxl_write.py")
