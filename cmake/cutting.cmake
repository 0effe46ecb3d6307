# The cutting planner's solver: column generation on COIN-OR CLP and CBC. It is the
# only part of the planner that links COIN-OR, so it is a module of its own that the
# program loads on first use; the rest of the planner is in the core. Listed once
# for the program and for the fuzz build.

set(TOLVARA_SOLVER_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/cutting/master.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/cutting/solver.cpp
)
# What the solver uses of the core, built again position-independent for the module.
set(TOLVARA_SOLVER_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/cutting/engine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/cutting/first_fit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/cutting/knapsack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/cutting/plan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/takeoff/cutting_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/text/figures.cpp
)
