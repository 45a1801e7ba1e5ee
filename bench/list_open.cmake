# The large document list's benchmark (bench/list_open.cpp): Documents.View, the list opened and
# sorted by Name in the desktop client, each beside the raw engine query on the same rows.
# Run by hand: build/bin/list_open_bench; each comparison ends with a line "ratio NAME VALUE",
# and each size with "ui_block_ms N VALUE".
find_package(SQLite3 REQUIRED)
find_package(PostgreSQL REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Widgets)
sorvani_bench(list_open_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/list_open.cpp
  DEPS tovmain_testing TOVSDocument sorvani_servertemplate sorvani_bench_support SQLite::SQLite3 PostgreSQL::PostgreSQL Qt6::Widgets)
