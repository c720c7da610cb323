qlx_add_test(tst_frmloading tst_frmloading.cpp)
