target_sources(quendal_gui PRIVATE
  app/address_images.cpp
  app/desktop_program.cpp
  app/help_window.cpp
  app/main_frame.cpp
  app/message_boxes.cpp
  app/qsettings_profile_store.cpp
  app/document_windows.cpp
  app/file_dialogs.cpp
  app/qt_operator.cpp
  app/run_commands.cpp
  app/simulated_controller.cpp
  app/quendal_comm_app.cpp
  ${PROJECT_SOURCE_DIR}/data/help/help.qrc
  ${PROJECT_SOURCE_DIR}/data/icons/icons.qrc
)
