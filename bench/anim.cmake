curio_bench(anim_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/anim_bench.cpp LIBS engine_anim engine_tween)
