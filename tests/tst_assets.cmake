qlx_add_test(tst_assets tst_assets.cpp ENV "QLX_GENASSETS=$<TARGET_FILE:qlx-genassets>")
add_dependencies(tst_assets qlx-genassets)
