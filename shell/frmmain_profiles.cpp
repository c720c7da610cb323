#include "shell/frmmain.h"

void FrmMain::wireProfiles() {}
