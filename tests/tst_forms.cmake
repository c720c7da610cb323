qlx_add_test(tst_forms tst_forms.cpp)
