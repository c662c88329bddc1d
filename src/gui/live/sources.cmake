target_sources(quendal_gui PRIVATE
  live/c_fahr_betrieb.cpp
  live/c_io_mon_qra.cpp
  live/c_io_monitor.cpp
  live/c_status_erweitert.cpp
  live/c_show_position.cpp
  live/direkt_betrieb.cpp
  live/group_diagram.cpp
  live/jog_button.cpp
  live/kc_busy_progress_ctrl.cpp
  live/lamp_images.cpp
  live/lamp_label.cpp
  live/live_ticker.cpp
  live/live_view.h
  live/slider_scale.cpp
  live/sub_combo_box.cpp
)
