# Each window's first view against the pictures in tests/reference/. A mismatch leaves the
# picture got and a difference picture in the build's first-view folder.
qlx_add_test(tst_firstview tst_firstview.cpp)
set(QLX_FIRSTVIEW_OUT ${CMAKE_CURRENT_BINARY_DIR}/first-view)
target_compile_definitions(tst_firstview PRIVATE
  QLX_REFERENCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/reference"
  QLX_PICTURE_OUT="${QLX_FIRSTVIEW_OUT}")
# Rewrites the reference pictures from what the windows show now; look at each before committing.
add_custom_target(update-references
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QLX_UPDATE_REFERENCES=1 $<TARGET_FILE:tst_firstview>
  DEPENDS tst_firstview
  COMMENT "Rewriting the first-view reference pictures in tests/reference"
  VERBATIM)
