target_sources(quendal_core_tests PRIVATE
  link/com_server_link_test.cpp
  link/command_frame_test.cpp
  link/controller_link_test.cpp
  link/controller_search_test.cpp
  link/ethernet_loopback_test.cpp
  link/link_server_test.cpp
  link/link_settings_test.cpp
  link/network_address_test.cpp
  link/network_setup_test.cpp
  link/network_setup_form_test.cpp
  link/serial_page_test.cpp
  link/serial_params_test.cpp
  link/serial_port_test.cpp
  link/server_relay_test.cpp
)
