qlx_add_test(tst_sound tst_sound.cpp)
# The test runs the click generator and checks the click placed beside the program.
add_dependencies(tst_sound genwav qlx_click_sound)
target_compile_definitions(tst_sound PRIVATE
  QLX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  QLX_GENWAV="$<TARGET_FILE:genwav>"
  QLX_PLACED_CLICK="${QLX_CLICK_SOUND_OUT}")
