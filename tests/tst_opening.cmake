qlx_add_test(tst_opening tst_opening.cpp)
