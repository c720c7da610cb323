qlx_add_test(tst_gdi tst_gdi.cpp)
