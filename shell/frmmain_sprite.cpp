// Sprite animation: every tick of TimeSprite1 draws the next of four frames of the first main
// character walking in place in PictureTav, composited from the hidden mask and sprite
// sheets so that the box's own background shows around the figure. The Option menu entry
// mnuSpriteStat (and its shortcut) stops and restarts the timer; nothing else touches it.
#include "shell/frmmain.h"

#include "platform/gdi.h"

namespace {
// One frame of the sheets; frame n starts at x (n - 1) * SpriteWidth, y 0.
constexpr std::int32_t SpriteWidth = 19;
constexpr std::int32_t SpriteHeight = 33;
} // namespace

void FrmMain::wireSprite()
{
    TimeSprite1->OnTimer = [this] { TimeSprite1_Timer(); };
    mnuSpriteStat->Click = [this] { mnuSpriteStat_Click(); };
}

void FrmMain::TimeSprite1_Timer()
{
    PictureTav->Cls();
    PictureCorv->Cls();
    const std::int32_t sourceX = (SpriteFrame - 1) * SpriteWidth;
    // The mask blackens the figure's silhouette and keeps the background around it; the
    // sheet's colours are then ORed into the black, and its black surround changes nothing.
    BitBlt(PictureTav->hDC(), SpriteX, SpriteY, SpriteWidth, SpriteHeight, picMask1->hDC(), sourceX, 0, SRCAND);
    BitBlt(PictureTav->hDC(), SpriteX, SpriteY, SpriteWidth, SpriteHeight, picSprite1->hDC(), sourceX, 0, SRCPAINT);
    SpriteFrame = (SpriteFrame % 4) + 1;
}

// The entry's caption is the state: only the exact running caption counts as running.
void FrmMain::mnuSpriteStat_Click()
{
    if (mnuSpriteStat->Caption() == QStringLiteral("S&prite is on")) {
        mnuSpriteStat->Caption(QStringLiteral("S&prite is off"));
        TimeSprite1->Enabled(false);
    } else {
        mnuSpriteStat->Caption(QStringLiteral("S&prite is on"));
        TimeSprite1->Enabled(true);
    }
}
