target_sources(quendal_core PRIVATE
  link/bus_address.cpp
  link/command_frame.cpp
  link/controller_link.cpp
  link/controller_reset.cpp
  link/controller_search.cpp
  link/controller_type.cpp
  link/firmware_information.cpp
  link/link_settings.cpp
  link/quiet_query.cpp
  link/reply_log_line.cpp
  link/serial_line_speed.cpp
  link/serial_page_model.cpp
  link/serial_params.cpp
  link/serial_port.cpp
  link/serial_port_list.cpp
)
