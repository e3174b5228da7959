curio_test(renderables_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MeshCombinerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MeshPrimitivesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParticleSystemTest.cpp
  LIBS engine_scene engine_testing)
