# The collection panel with its items, and the guide over the result panel.
target_sources(game_interface PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CollectGuidePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CollectionGPItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CollectionPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CollectionTypes.cpp
)
