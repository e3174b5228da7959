target_sources(game_locks PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CubeLockTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemCube.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemCubeDoActivateSound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LockCube.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TouchCube.cpp
)
target_link_libraries(game_locks PUBLIC engine_tween)
