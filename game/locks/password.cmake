target_sources(game_locks PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LockPassword.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PasswordData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PasswordLockTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TouchPassRotate.cpp
)
