target_sources(quendal_gui PRIVATE
  live/c_show_position.cpp
  live/direkt_betrieb.cpp
  live/live_view.h
  live/sub_combo_box.cpp
)
