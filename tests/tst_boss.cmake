qlx_add_test(tst_boss tst_boss.cpp)
