target_sources(quendal_core_tests PRIVATE
  motion/canvas_geometry_test.cpp
  motion/canvas_scene_test.cpp
  motion/dxf_importer_test.cpp
  motion/hpgl_importer_test.cpp
  motion/import_fixtures_test.cpp
  motion/mcf_archive_test.cpp
  motion/motion_controller_info_test.cpp
  motion/motion_dividers_test.cpp
  motion/motion_editing_test.cpp
  motion/program_generator_test.cpp
)
