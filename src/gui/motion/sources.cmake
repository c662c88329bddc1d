target_sources(quendal_gui PRIVATE
  motion/c_motion_creator.cpp
  motion/c_motion_parameter.cpp
  motion/motion_canvas.cpp
)
