target_sources(quendal_core_tests PRIVATE
  transfer/program_directory_test.cpp
  transfer/program_transfer_test.cpp
  transfer/recovered_program_files_test.cpp
)
