# The sanitizer settings of the tests and fuzz targets of the sanitizer build, sourced by
# scripts/test.sh and scripts/fuzz.sh: the first report ends the program. Leaks are not looked
# for: Qt keeps some allocations until exit on purpose.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
