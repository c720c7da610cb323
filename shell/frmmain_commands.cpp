#include "shell/frmmain.h"

void FrmMain::wireCommands() {}
