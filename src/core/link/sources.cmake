target_sources(quendal_core PRIVATE
  link/command_frame.cpp
  link/controller_link.cpp
  link/controller_type.cpp
  link/firmware_information.cpp
  link/reply_log_line.cpp
  link/serial_line_speed.cpp
  link/serial_params.cpp
  link/serial_port.cpp
)
