qlx_add_test(tst_frmmain tst_frmmain.cpp)
