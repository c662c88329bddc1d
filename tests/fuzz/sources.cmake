# The fuzz targets; each has a corpus folder of its name under corpus/.
set(QUENDAL_FUZZ_DOCUMENT_INCLUDES
  ${PROJECT_SOURCE_DIR}/tests/core/documents)

quendal_fuzz_target(program_file_fuzz
  SOURCES program_file_fuzz.cpp LIBS quendal_core quendal_test_support)
target_include_directories(program_file_fuzz PRIVATE ${QUENDAL_FUZZ_DOCUMENT_INCLUDES})

quendal_fuzz_target(parameter_file_fuzz
  SOURCES parameter_file_fuzz.cpp LIBS quendal_core quendal_test_support)
quendal_fuzz_target(default_parameter_file_fuzz
  SOURCES default_parameter_file_fuzz.cpp LIBS quendal_core quendal_test_support)
quendal_fuzz_target(register_file_fuzz
  SOURCES register_file_fuzz.cpp LIBS quendal_core quendal_test_support)
quendal_fuzz_target(settings_fuzz
  SOURCES settings_fuzz.cpp LIBS quendal_core quendal_test_support)
target_include_directories(settings_fuzz PRIVATE ${PROJECT_SOURCE_DIR}/tests/core/link)
quendal_fuzz_target(link_reply_fuzz
  SOURCES link_reply_fuzz.cpp LIBS quendal_sim quendal_test_support)
target_include_directories(link_reply_fuzz PRIVATE ${PROJECT_SOURCE_DIR}/tests/core/link)
quendal_fuzz_target(sim_command_fuzz
  SOURCES sim_command_fuzz.cpp LIBS quendal_sim)
quendal_fuzz_target(controller_replies_fuzz
  SOURCES controller_replies_fuzz.cpp LIBS quendal_core quendal_test_support)
quendal_fuzz_target(server_relay_fuzz
  SOURCES server_relay_fuzz.cpp LIBS quendal_sim quendal_test_support)
quendal_fuzz_target(cli_options_fuzz
  SOURCES cli_options_fuzz.cpp LIBS quendal_cli)
quendal_fuzz_target(drawing_import_fuzz
  SOURCES drawing_import_fuzz.cpp LIBS quendal_core)
quendal_fuzz_target(intel_hex_fuzz
  SOURCES intel_hex_fuzz.cpp LIBS quendal_core)
