target_sources(game_locks PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LockWire.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TouchWireRotate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WireLockTypes.cpp
)
