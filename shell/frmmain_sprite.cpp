#include "shell/frmmain.h"

void FrmMain::wireSprite() {}

void FrmMain::TimeSprite1_Timer() {}
void FrmMain::mnuSpriteStat_Click() {}
