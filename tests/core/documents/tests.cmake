target_sources(quendal_core_tests PRIVATE
  documents/run_control_test.cpp
)
