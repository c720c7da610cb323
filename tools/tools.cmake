# The tool that draws the built-in pictures. The committed assets/ folder is its output;
# tst_assets runs it and compares, so the build itself never needs to run it.
get_filename_component(QLX_TOOLS_DIR ${CMAKE_CURRENT_LIST_DIR} ABSOLUTE)

find_package(Qt6 6.4 REQUIRED COMPONENTS Gui)
add_executable(qlx-genassets ${QLX_TOOLS_DIR}/genassets.cpp)
set_target_properties(qlx-genassets PROPERTIES AUTOMOC OFF)
target_link_libraries(qlx-genassets PRIVATE Qt6::Gui)

# The plain Qt window the benchmark (tools/bench-perf.sh) measures the guide against.
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)
add_executable(qlx-plainwindow ${QLX_TOOLS_DIR}/plainwindow.cpp)
set_target_properties(qlx-plainwindow PROPERTIES AUTOMOC OFF)
target_link_libraries(qlx-plainwindow PRIVATE Qt6::Widgets)

# The sound path's benchmark, run by hand (see the README's Tests section); not a test.
add_executable(qlx-soundbench ${QLX_TOOLS_DIR}/soundbench.cpp)
set_target_properties(qlx-soundbench PROPERTIES AUTOMOC OFF)
target_link_libraries(qlx-soundbench PRIVATE qlxplatform)
