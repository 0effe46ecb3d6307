# The cutting planner's solver: branch and price with column generation on COIN-OR
# CLP and CBC. It is the only part of the planner that links COIN-OR, so it is a
# module of its own that the program loads on first use (tolvara_cut); the rest of
# the planner is in the core, which the module links. Listed once for the program
# and for the fuzz build.

set(TOLVARA_SOLVER_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../src/modules/cut/bar_pricing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/modules/cut/bounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/modules/cut/column_generation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/modules/cut/dives.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/modules/cut/group_solver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/modules/cut/integer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/modules/cut/isolated.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/modules/cut/knapsack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/modules/cut/mip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/modules/cut/model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/modules/cut/plate_solver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/modules/cut/sheet_packing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/modules/cut/sheet_pricing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/modules/cut/solve.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/modules/cut/enumerated.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/modules/cut/tree.cpp
)
