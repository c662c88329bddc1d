target_sources(quendal_core_tests PRIVATE
  live/direct_mode_test.cpp
  live/fahr_betrieb_test.cpp
  live/io_monitor_test.cpp
  live/status_erweitert_test.cpp
  live/window_timers_test.cpp
  live/position_display_test.cpp
  live/power_stage_test.cpp
  live/passwort_test.cpp
)
