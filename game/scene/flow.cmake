# The scene controllers stand on the map, the HUD, the result panels and the visitor queue, so
# they are a library of their own above those.
add_library(game_flow STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CameraControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExhibitionScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlowTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameScene.cpp
)
target_link_libraries(game_flow PUBLIC game_scene game_awards game_exhibition game_interface game_platform game_sound
  game_save game_startup game_numbers engine_anim engine_input)
