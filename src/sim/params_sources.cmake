# Parameters and registers of the simulated controller.
target_sources(quendal_sim PRIVATE
  parameter_register_commands.cpp
  parameter_register_memory.cpp
)
