/*
 * Binds the main window's members to the controls and menus of its design, attaches their
 * behaviour and sets the opening state. The constructor does all lookups first and then calls the
 * wire functions. Loading fills the values shared through Module1 and the window's own, and ends
 * by showing chapter one. What the text panel and boss link show follows from ShownChapter, so
 * that is set before ShowChapterInfo() runs.
 */
#include "shell/frmmain.h"

#include "shell/module1.h"

#include <QDir>

using namespace forms;

const QString FrmMain::Chapter1Walkthrough =
    QStringLiteral("Chapter one: The New beginning") + QStringLiteral("\r\n\r\n") +
    QStringLiteral("This chapter has it all. To the East, there is a small village. Here, you can restore health, "
                   "buy/sell items, upgrade weapon/armor, or even talk with the local villagers for clue about your "
                   "whereabouts.") +
    QStringLiteral("\r\n\r\n") +
    QStringLiteral("Chapter one enemies can be little difficult, but in time it'll become easier.") +
    QStringLiteral("\r\n\r\n") +
    QStringLiteral("In the South-East, you'll encounter your first portal. There, you'll fight your first boss; Pyrrak.");
// Names the boss of the last walkthrough paragraph, so a change of boss touches both texts.
const QString FrmMain::BossLinkCaption = QStringLiteral("click here to learn about Pyrrak.");
const QString FrmMain::DemoNotice = QStringLiteral("Not Available for demo...");

FrmMain::FrmMain() : FormOf(frmMainDesign())
{
    FrMap = control<Frame>("FrMap");
    FrCharacter = control<Frame>("FrCharacter");
    FrMaps = control<Frame>("FrMaps");
    TimeSprite1 = timer("TimeSprite1");
    picMask1 = control<PictureBox>("picMask1");
    picSprite1 = control<PictureBox>("picSprite1");
    Label10 = control<Label>("Label10");
    PicMap = control<PictureBox>("PicMap");
    PicChap1Map = control<Image>("PicChap1Map");
    lblAboutBoss = control<Label>("lblAboutBoss");
    Label9 = control<Label>("Label9");
    Shape2 = control<Shape>("Shape2");
    Label7 = control<Label>("Label7");
    Shape1 = control<Shape>("Shape1");
    // The legend labels share one name, so they are kept as a vector instead of one pointer each.
    lblLegend = controlArray<Label>("lblLegend", 4);
    PicShop = control<Image>("PicShop");
    PicTresure = control<Image>("PicTresure");
    PicEnterance = control<Image>("PicEnterance");
    PicExit = control<Image>("PicExit");
    lbltxt = control<Label>("lbltxt");
    PictureCorv = control<PictureBox>("PictureCorv");
    PictureTav = control<PictureBox>("PictureTav");
    Label1 = control<Label>("Label1");
    Label2 = control<Label>("Label2");
    Label3 = control<Label>("Label3");
    Label4 = control<Label>("Label4");
    Label5 = control<Label>("Label5");
    Label6 = control<Label>("Label6");
    Label8 = control<Label>("Label8");

    mnuFile = menu("mnuFile");
    mnuExit = menu("mnuExit");
    mnuMap = menu("mnuMap");
    mnuch1 = menu("mnuch1");
    mnuCh2 = menu("mnuCh2");
    mnuCh3 = menu("mnuCh3");
    mnuCh4 = menu("mnuCh4");
    mnuCh5 = menu("mnuCh5");
    mnuCharIn = menu("mnuCharIn");
    mnuNyrelle = menu("mnuNyrelle");
    mnuRovina = menu("mnuRovina");
    mnuCharCorv = menu("mnuCharCorv");
    mnuCharTav = menu("mnuCharTav");
    mnuVorstag = menu("mnuVorstag");
    mnuWendric = menu("mnuWendric");
    mnuVeskar = menu("mnuVeskar");
    mnuIlvara = menu("mnuIlvara");
    mnuMorvik = menu("mnuMorvik");
    mnuOption = menu("mnuOption");
    mnuMusicStat = menu("mnuMusicStat");
    mnuSpriteStat = menu("mnuSpriteStat");
    mnuHelp = menu("mnuHelp");
    mnuAbout = menu("mnuAbout");
    mnuExtra = menu("mnuExtra");
    mnuCheatMain = menu("mnuCheatMain");
    mnuCheatLevel = menu("mnuCheatLevel");
    mnuCheatMag = menu("mnuCheatMag");
    mnuCheatMoney = menu("mnuCheatMoney");
    mnuMovie = menu("mnuMovie");

    // Wiring comes after the lookups because the control pointers have no initialisers in the
    // class; using one before its lookup would follow an indeterminate pointer.
    wireChapters();
    wireHover();
    wireSprite();
    wireCommands();
    wireProfiles();
    wireSideCharacters();
    wireBossLink();
}

void FrmMain::Form_Load()
{
    Module1::PortraitDelay = 1000;
    Module1::OtherCharacterIndex = 0;
    mnuSpriteStat->Caption(QStringLiteral("S&prite is on"));
    Module1::CentreForm(*this);
    Module1::ClickSoundPath = App::Path() + QDir::separator() + QStringLiteral("wav00.wav");
    SpriteX = 5;
    // The member starts at 0, which ShowChapterInfo() ignores; without this line the window would
    // open with the design's own text.
    ShownChapter = 1;
    ShowChapterInfo();
}

void FrmMain::ShowChapterInfo()
{
    switch (ShownChapter) {
    case 1:
        lbltxt->Caption(Chapter1Walkthrough);
        lblAboutBoss->Caption(BossLinkCaption);
        // Chapters 2 to 5 hide this label, so coming back to chapter 1 has to show it again.
        lblAboutBoss->Visible(true);
        break;
    // Four chapters share one branch: with ShownChapter at 3, the text becomes the demo notice,
    // and the boss link and map picture, which belong to chapter one, are hidden.
    case 2:
    case 3:
    case 4:
    case 5:
        lbltxt->Caption(DemoNotice);
        lblAboutBoss->Visible(false);
        PicChap1Map->Visible(false);
        break;
    // Other numbers leave the panel as it was.
    default:
        break;
    }
}
