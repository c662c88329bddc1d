target_sources(quendal_core_tests PRIVATE
  live/direct_mode_test.cpp
  live/position_display_test.cpp
)
