# Focus and activation need a real X server and window manager; offscreen has neither.
qlx_add_test(tst_activation tst_activation.cpp UNDER_X)
