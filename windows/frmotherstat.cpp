/*
 * Fills one window with the portrait, title and text sheet of one of five side characters, taken
 * from a fixed table. Loading the window picks the character from a shared index, and the chooser
 * picks one from its selected text; both end in ShowCharacter, which swaps the portrait and
 * rebuilds the sheet. Releasing the mouse on the return label and a close request both leave
 * through Module1::ReturnToMainWindow.
 */
#include "windows/frmotherstat.h"

#include "shell/module1.h"

using namespace forms;

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Marks where a bio goes on to a new line.
const char *const BioLineBreak = "\r\n";

// One side character's fixed content. The bio is held as the pieces it is written in, up to
// five, the unused ones null; ShowCharacter joins them afresh at every call.
struct CharacterRecord {
    const char *caption;
    // A pointer to member names the portrait without needing a window, so the one constant table
    // can exist before a FrmOtherStat does. ShowCharacter applies it to its own object.
    Image *FrmOtherStat::*portrait;
    const char *nameLine;
    const char *ageLine;
    const char *trainingLine;
    const char *birthPlaceLine;
    const char *bio[5];
};

// Index 1 to 5, in the order of the Character Info menu and of the chooser's list.
const CharacterRecord Records[] = {
    {"Nyrelle Vantells's info", &FrmOtherStat::PicNyrelle, "Name: Nyrelle Vantell", "Age: 24", "Training: N/A",
     "Birth place: Souther cont.",
     {"She's a very good friend of Corvane. In the chapter 2 of the game, ",
      "she will escourt Tavric around the city to please his curiosity. ",
      "Later you'll learn that Nyrelle is little attractive to a vistor ", "from a far country... Tavric."}},
    {"Vorstag's info", &FrmOtherStat::PicVorstag, "Name: Vorstag", "Age: 35", "Training: Orlath defense fighting",
     "Birth place: Holy land of M'rell",
     {"In Chapter 1, Vorstag seems to ", "be the royal guard of Queen Ilvara. ",
      "As you can tell, he has high respect of his royal Queen. ", "But for now, that's all we know of him."}},
    {"Wendric Ruddane's info", &FrmOtherStat::PicWendric, "Name: Wendric Ruddane", "Age: 27",
     "Training: Hacking lvl 9", "Birth place: Scarrowby Octavel",
     {"Hmm... I cannot tell you much about him for now. But ", "I can tell you that he's a perfessional hacker ",
      " for hire. Meeting him in Chapter 2 in the game is one of ",
      "the reason why Corvane and Tavric chrono crossing into the future."}},
    {"Lord Veskar's info", &FrmOtherStat::PicVeskar, "Name: Veskar", "Age: Unknown",
     "Training: Ra'vosh'tel Dark Magic", "Birth place: Unknown",
     {"Lord Veskar, who is this powerful Lord we've seen in Chapter 1 movie? ",
      "Whoever he his, he seemed to have an important task he must complete.",
      " But Tavric and Corvane, the Chosens, are in a way of his devilish plan."}},
    {"Queen Ilvara info", &FrmOtherStat::PicIlvara, "Name: Ilvara", "Age: Unknown", "Training: Unknown",
     "Birth place: Unknown",
     {"At this stage, ", "we know very little about her. She pose high authority to ", BioLineBreak,
      "many man and seems to have powerful influence to many ", "key characters in the game."}},
};

QString sheetOf(const CharacterRecord &r)
{
    // The two CrLf in a row after the birth place leave one blank line before the bio heading. The
    // bio pieces then follow with no separator, so each piece carries its own spaces.
    QString sheet = QStringLiteral("--Personal Information--") + CrLf + QLatin1String(r.nameLine) + CrLf +
                    QLatin1String(r.ageLine) + CrLf + QLatin1String(r.trainingLine) + CrLf +
                    QLatin1String(r.birthPlaceLine) + CrLf + CrLf + QStringLiteral("--Bio--") + CrLf;
    // Skips the null slots: Veskar's record gives three pieces, so bio[3] and bio[4] are null and
    // add nothing. Ilvara's fills all five, one of them being BioLineBreak.
    for (const char *piece : r.bio)
        if (piece)
            sheet += QLatin1String(piece);
    return sheet;
}

} // namespace

FrmOtherStat::FrmOtherStat() : FormOf(frmOtherStatDesign())
{
    // Names have to match the rows of frmOtherStatDesign, which the base class has already
    // received.
    Frame1 = control<Frame>("Frame1");
    Frame2 = control<Frame>("Frame2");
    Frame3 = control<Frame>("Frame3");
    PicNyrelle = control<Image>("PicNyrelle");
    PicVeskar = control<Image>("PicVeskar");
    PicVorstag = control<Image>("PicVorstag");
    PicWendric = control<Image>("PicWendric");
    PicIlvara = control<Image>("PicIlvara");
    lblInfo = control<Label>("lblInfo");
    lblReturn = control<Label>("lblReturn");
    CmCharacters = control<ComboBox>("CmCharacters");

    CmCharacters->Click = [this] { CmCharacters_Click(); };
    lblReturn->MouseDown = [this](int b, int s, float x, float y) { lblReturn_MouseDown(b, s, x, y); };
    lblReturn->MouseUp = [this](int b, int s, float x, float y) { lblReturn_MouseUp(b, s, x, y); };
}

void FrmOtherStat::Form_Load()
{
    Module1::CentreForm(*this);
    // A copy, so that nothing done with the index can reach the shared variable.
    std::int16_t index = Module1::OtherCharacterIndex;
    ShowCharacter(index);
}

void FrmOtherStat::CmCharacters_Click()
{
    const QString text = CmCharacters->Text();
    std::int16_t index;
    // The texts have to equal the design's chooser items exactly, while the numbers follow
    // Records. The placeholder text matches none, so the sheet on view stays.
    if (text == QLatin1String("Queen Ilvara"))
        index = 5;
    else if (text == QLatin1String("Vorstag"))
        index = 2;
    else if (text == QLatin1String("Lord Veskar"))
        index = 4;
    else if (text == QLatin1String("Wendric Ruddane"))
        index = 3;
    else if (text == QLatin1String("Nyrelle Vantells"))
        index = 1;
    else
        return;
    ShowCharacter(index);
}

void FrmOtherStat::lblReturn_MouseDown(int, int, float, float) { lblReturn->ForeColor(colors::Red); }

void FrmOtherStat::lblReturn_MouseUp(int, int, float, float)
{
    // The blue recolouring is handed over as a callback rather than run here.
    Module1::ReturnToMainWindow(*this, [this] { lblReturn->ForeColor(colors::Blue); });
}

void FrmOtherStat::QueryClose()
{
    Module1::ReturnToMainWindow(*this, [this] { lblReturn->ForeColor(colors::Blue); });
}

void FrmOtherStat::ShowCharacter(std::int16_t &index)
{
    // Which portrait is showing isn't recorded, so all five are hidden first; their places overlap
    // inside Frame1, and one left visible could cover the next.
    PicVorstag->Visible(false);
    PicWendric->Visible(false);
    PicIlvara->Visible(false);
    PicVeskar->Visible(false);
    PicNyrelle->Visible(false);
    const std::int16_t i = index;
    // Guards the table lookup, since 0 would read before Records and 6 past its end. Such an index
    // leaves no portrait visible and the title and sheet as they were.
    if (i < 1 || i > 5)
        return;
    // Records counts from zero: index 4, Lord Veskar, reads Records[3].
    const CharacterRecord &r = Records[i - 1];
    Caption(QLatin1String(r.caption));
    (this->*r.portrait)->Visible(true);
    lblInfo->Caption(sheetOf(r));
}
