# The round trip of a cache line between each pair of cores (bench/core_latency.cpp), to choose
# the cores a benchmark is pinned to. Run by hand: build/bin/core_latency.
find_package(Threads REQUIRED)
sorvani_bench(core_latency SOURCES ${CMAKE_CURRENT_LIST_DIR}/core_latency.cpp DEPS Threads::Threads)
