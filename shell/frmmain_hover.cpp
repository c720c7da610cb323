#include "shell/frmmain.h"

void FrmMain::wireHover() {}

void FrmMain::ResetHover() {}
