target_sources(quendal_core PRIVATE
  grid/cell_table.cpp
  grid/row_slots.cpp
  grid/sparse_spans.cpp
  grid/tab_separated_text.cpp
)
