# The folder searches' benchmark (bench/folder_search.cpp): a document search and a subtree search
# of 10,000 documents in 500 folders on SQLite and PostgreSQL, each beside one SQL statement.
# Run by hand: build/bin/folder_search_bench; each comparison ends with a line "ratio NAME VALUE".
find_package(SQLite3 REQUIRED)
sorvani_bench(folder_search_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/folder_search.cpp
  DEPS TOVSDocument sorvani_schema sorvani_ado sorvani_bench_support SQLite::SQLite3 Qt6::Core)
