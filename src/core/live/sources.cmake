target_sources(quendal_core PRIVATE
  live/direct_mode.cpp
  live/fahr_betrieb.cpp
  live/io_mon_qra.cpp
  live/io_monitor.cpp
  live/lamp_rules.cpp
  live/live_window_logic.cpp
  live/stale_note.cpp
  live/motion_commands.cpp
  live/status_erweitert.cpp
  live/window_timers.cpp
  live/position_display.cpp
  live/power_stage_scale.cpp
  live/power_stage_sheet.cpp
  live/endstufen_settings.cpp
  live/password_state.cpp
  live/passwort.cpp
)
