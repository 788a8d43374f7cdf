# Departure listings: loading a year of 10,000 departures into the grid, against the bare scan.
tramonda_bench(bench_listings ${CMAKE_CURRENT_LIST_DIR}/bench_listings.cpp)
