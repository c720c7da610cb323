#include "shell/frmmain.h"

void FrmMain::wireSideCharacters() {}
