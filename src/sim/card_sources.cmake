# The NornCard of the simulated PRQ-alpha controller.
target_sources(quendal_sim PRIVATE
  memory_card.cpp
  memory_card_commands.cpp
)
