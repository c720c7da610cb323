// Chapter selection: the five chapter labels and the five Map entries each choose a chapter.
#include "shell/frmmain.h"

#include "shell/module1.h"

// Each table row pairs a label with its menu entry, and the row's position gives the chapter
// number.
void FrmMain::wireChapters()
{
    // Order matters here: the fifth row holds Label8, since Label7 is the text in the map key.
    const std::pair<forms::Label *, forms::Menu *> triggers[] = {
        {Label3, mnuch1}, {Label4, mnuCh2}, {Label5, mnuCh3}, {Label6, mnuCh4}, {Label8, mnuCh5}};
    std::int16_t chapter = 1;
    for (const auto &[label, entry] : triggers) {
        // The number is captured by value; the local variable changes each round and is gone once
        // wiring ends.
        label->Click = [this, chapter] { SelectChapter(chapter); };
        entry->Click = [this, chapter] { SelectChapter(chapter); };
        ++chapter;
    }
}

void FrmMain::SelectChapter(std::int16_t chapter)
{
    if (chapter >= 1 && chapter <= 5) {
        forms::Menu *const entries[] = {mnuch1, mnuCh2, mnuCh3, mnuCh4, mnuCh5};
        // Checks one entry and clears the other four: chapter 3 checks only index 2, mnuCh3.
        for (int i = 0; i < 5; ++i)
            entries[i]->Checked(i + 1 == chapter);
        Module1::CurrentChapter = chapter;
        ShownChapter = chapter;
        ShowChapterInfo();
        if (chapter == 1) {
            PicChap1Map->Visible(true);
            lblAboutBoss->Visible(true);
        }
    }
    // Outside the range test, so a rejected number still clicks.
    Module1::PlayClickSound();
}
