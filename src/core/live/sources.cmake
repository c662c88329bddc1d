target_sources(quendal_core PRIVATE
  live/direct_mode.cpp
  live/position_display.cpp
)
