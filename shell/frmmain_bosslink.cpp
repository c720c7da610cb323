#include "shell/frmmain.h"

void FrmMain::wireBossLink() {}
