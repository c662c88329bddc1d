target_sources(quendal_core PRIVATE
  motion/canvas_geometry.cpp
  motion/draw_obj.cpp
  motion/dxf_importer.cpp
  motion/dxf_pair_reader.cpp
  motion/hpgl_importer.cpp
  motion/import_report.cpp
  motion/imported_path.cpp
  motion/mcf_archive.cpp
  motion/motion_controller_info.cpp
  motion/motion_dividers.cpp
  motion/motion_doc.cpp
  motion/motion_editing.cpp
  motion/motion_info_text.cpp
  motion/number_format.cpp
  motion/plane_transform.cpp
  motion/program_generator.cpp
)
