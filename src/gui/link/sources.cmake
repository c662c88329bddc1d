target_sources(quendal_gui PRIVATE
  link/cdlg_server.cpp
  link/ctcp_settings.cpp
  link/ctcp_settings_strg.cpp
  link/dlg_interface.cpp
  link/interface_sheet.cpp
  link/interface_sheet_page.h
  link/network_commands.cpp
  link/port_watch.cpp
)
