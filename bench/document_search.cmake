# The document searches' benchmark (bench/document_search.cpp): the full-text index and a list view
# through its named query, each beside the raw sqlite3 query it wraps.
# Run by hand: build/bin/document_search_bench; each comparison ends with a line "ratio NAME VALUE".
find_package(SQLite3 REQUIRED)
sorvani_bench(document_search_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/document_search.cpp
  DEPS TOVSDocument sorvani_schema sorvani_fulltext sorvani_ado sorvani_bench_support SQLite::SQLite3 Qt6::Core)
