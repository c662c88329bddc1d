target_sources(quendal_core_tests PRIVATE
  transfer/program_transfer_test.cpp
)
