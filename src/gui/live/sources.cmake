target_sources(quendal_gui PRIVATE
  live/direkt_betrieb.cpp
  live/live_view.h
  live/sub_combo_box.cpp
)
