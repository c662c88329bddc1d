target_sources(quendal_gui PRIVATE
  grid/cell_table_model.cpp
  grid/cell_table_model.h
  grid/grid_item_delegate.cpp
  grid/grid_item_delegate.h
  grid/grid_header_view.cpp
  grid/grid_header_view.h
  grid/grid_printer.cpp
  grid/grid_printer.h
  grid/grid_view.cpp
  grid/grid_view.h
  grid/latin1_text.cpp
  grid/latin1_text.h
)
