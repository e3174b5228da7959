# Lights, meshes and the mesh, line and particle renderers' data (drawn by engine/render).
target_sources(engine_scene PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Light.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LineRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshCombiner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshPrimitives.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Renderable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderableTypes.cpp
)
