// Module1: the state the windows pass between them, and the steps several windows repeat
// the same way: the click sound, centring a window while it loads, and handing control from
// the main window to an information window and back.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace forms {
class Form;
}

namespace Module1 {

// The chapter chosen last, 1 to 5.
extern std::int16_t CurrentChapter;
// Full path of the click sound file.
extern QString ClickSoundPath;
// Interval in milliseconds of the main-character windows' portrait timer.
extern std::int16_t PortraitDelay;
// The side character the side-characters window shows when it opens.
extern std::int16_t OtherCharacterIndex;

// Starts the click sound and returns at once; the result is ignored.
void PlayClickSound();

// Moves a window, inside its load handler, to the middle of the screen by its outer size.
void CentreForm(forms::Form &form);

// Opening side of the hand-over, from the main window: the click sound where the window
// asks for one, the main window disabled, the information window shown (and so loaded).
enum class Opening { WithClickSound, Silent };
void OpenInformationWindow(forms::Form &window, Opening how);

// Return side, from the information window's return label: the click sound, the label
// back to blue where the window does that, the main window enabled, the window unloaded.
void ReturnToMainWindow(forms::Form &window, const std::function<void()> &labelBlue = {});

} // namespace Module1
