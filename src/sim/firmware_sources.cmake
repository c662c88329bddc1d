# The firmware loaders of the simulated controllers.
target_sources(quendal_sim PRIVATE
  firmware_commands.cpp
  sim_firmware.cpp
)
