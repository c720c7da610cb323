qlx_add_test(tst_commands tst_commands.cpp)
