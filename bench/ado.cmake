# The data layer's benchmark (bench/ado_bench.cpp): recordset against the raw sqlite3 API.
# Run by hand: build/bin/ado_bench; each comparison ends with a line "ratio NAME VALUE".
find_package(SQLite3 REQUIRED)
sorvani_bench(ado_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ado_bench.cpp DEPS sorvani_ado sorvani_adox sorvani_bench_support SQLite::SQLite3)
