target_sources(quendal_gui PRIVATE
  link/dlg_interface.cpp
  link/interface_sheet.cpp
  link/interface_sheet_page.h
)
