target_sources(quendal_core PRIVATE
  documents/run_control.cpp
  documents/variable_watch.cpp
)
