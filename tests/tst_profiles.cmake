qlx_add_test(tst_profiles tst_profiles.cpp)
