# The cutting planner: Qt-free like the core, but it links COIN-OR (CLP, CBC), so it
# is its own library; the program reaches it through a module loaded on first use.
# Listed once for the program and for the fuzz build.

set(TOLVARA_CUTTING_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/cutting/check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/cutting/engine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/cutting/knapsack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/cutting/master.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/cutting/plan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/cutting/problem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/cutting/settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/cutting/solver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/cutting/writers.cpp
)
