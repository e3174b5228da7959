# The level map: the safe that sequences its locks.
target_sources(game_scene PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MapControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapTypes.cpp
)
target_link_libraries(game_scene PUBLIC game_locks game_sound game_startup engine_anim)
