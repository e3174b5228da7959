curio_test(engine_scene_physics_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CameraTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LayerMaskTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhysicsTest.cpp
  LIBS engine_scene engine_testing
)
