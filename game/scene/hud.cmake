# The level HUD with its star markers, and the result panel's star display.
target_sources(game_scene PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GamePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HudTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StarControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StarSliderControl.cpp
)
# The shake indicator is one of the locks' feedback effects.
target_link_libraries(game_scene PUBLIC game_locks game_interface)
