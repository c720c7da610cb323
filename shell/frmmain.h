// FrmMain: the guide's main window. The character panel with the walking sprite, the chapter
// list, the map panel with legend, walkthrough text and boss link, the title line and the
// menu bar. It is loaded once, by the splash window, and lasts until the program ends;
// information windows open over it while it is disabled.
#pragma once

#include "platform/forms/forms.h"

#include <cstdint>

class FrmMain : public forms::FormOf<FrmMain> {
public:
    FrmMain();

    // Controls, as the design names them.
    forms::Frame *FrMap, *FrCharacter, *FrMaps;
    forms::Timer *TimeSprite1;
    forms::PictureBox *picMask1, *picSprite1, *PicMap, *PictureCorv, *PictureTav;
    forms::Label *Label10, *lblAboutBoss, *Label9, *Label7, *lbltxt;
    forms::Label *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label8;
    std::vector<forms::Label *> lblLegend;
    forms::Image *PicChap1Map, *PicShop, *PicTresure, *PicEnterance, *PicExit;
    forms::Shape *Shape1, *Shape2;

    forms::Menu *mnuFile, *mnuExit;
    forms::Menu *mnuMap, *mnuch1, *mnuCh2, *mnuCh3, *mnuCh4, *mnuCh5;
    forms::Menu *mnuCharIn, *mnuNyrelle, *mnuRovina, *mnuCharCorv, *mnuCharTav, *mnuVorstag, *mnuWendric,
        *mnuVeskar, *mnuIlvara, *mnuMorvik;
    forms::Menu *mnuOption, *mnuMusicStat, *mnuSpriteStat;
    forms::Menu *mnuHelp, *mnuAbout;
    forms::Menu *mnuExtra, *mnuCheatMain, *mnuCheatLevel, *mnuCheatMag, *mnuCheatMoney, *mnuMovie;

    // The window's own variables.
    std::int32_t SpriteFrame = 1;
    std::int16_t SpriteX = 0;
    std::int16_t SpriteY = 0;
    std::int16_t HoverLabel = 0;
    std::int16_t ShownChapter = 0;

    // Texts the window shows.
    static const QString Chapter1Walkthrough;
    static const QString BossLinkCaption;
    static const QString DemoNotice;

private:
    friend class tst_frmmain;
    void Form_Load() override;
    void ShowChapterInfo();

    // Chapter selection (frmmain_chapters.cpp).
    void wireChapters();
    void SelectChapter(std::int16_t chapter);

    // Hover highlight (frmmain_hover.cpp).
    void wireHover();
    void ResetHover();

    // Sprite animation (frmmain_sprite.cpp).
    void wireSprite();
    void TimeSprite1_Timer();
    void mnuSpriteStat_Click();

    // Exit, About and the intro notice (frmmain_commands.cpp).
    void wireCommands();

    // Opening the information windows: the two profiles (frmmain_profiles.cpp), the side
    // characters (frmmain_sidecharacters.cpp) and the boss sheet (frmmain_bosslink.cpp).
    void wireProfiles();
    void wireSideCharacters();
    void wireBossLink();
};

const forms::FormDesign &frmMainDesign();
