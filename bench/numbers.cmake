curio_bench(numbers_bench SOURCES numbers_bench.cpp LIBS game_numbers)
