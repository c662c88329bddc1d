target_sources(quendal_core_tests PRIVATE
  link/command_frame_test.cpp
  link/controller_link_test.cpp
  link/serial_params_test.cpp
  link/serial_port_test.cpp
)
