# The program itself, started as a user starts it, on a private X server with a window manager.
qlx_add_test(tst_e2e tst_e2e.cpp UNDER_X)
add_dependencies(tst_e2e qlx-guide)
