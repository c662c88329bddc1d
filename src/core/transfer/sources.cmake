target_sources(quendal_core PRIVATE
  transfer/block_program_protocol.cpp
  transfer/program_directory.cpp
  transfer/program_manager.cpp
  transfer/program_source.cpp
  transfer/program_transfer.cpp
  transfer/recovered_program_files.cpp
  transfer/transfer_context.cpp
  transfer/vkl_data_text.cpp
  transfer/vkl_program_protocol.cpp
)
