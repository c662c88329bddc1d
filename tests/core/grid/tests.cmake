target_sources(quendal_core_tests PRIVATE
  grid/cell_table_test.cpp
  grid/row_slots_test.cpp
  grid/sparse_spans_test.cpp
  grid/tab_separated_text_test.cpp
)
