qlx_add_test(tst_sprite tst_sprite.cpp)
