# The home panel and its settings buttons.
target_sources(game_interface PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BtnMusic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BtnSound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BtnVibrate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomePopupEarning.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomeTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsSwitchButton.cpp
)
