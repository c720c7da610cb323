qlx_add_test(tst_hover tst_hover.cpp)
