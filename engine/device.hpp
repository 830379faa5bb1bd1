// Device services: the platform and environment names, the system timer and calendar time, screen sleep,
// the status bar and immersive mode, opening a URL, screenshots into the documents folder, and quitting.
//
// The names and the calendar epoch can be set from the command line and by tests; a setting made while a
// runtime lives is undone when it shuts down.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine::device {

// SDL's platform name ("Linux", "Android"), with "iOS" reported as "iPhone OS"; a name set wins.
std::string platformName();
// Sets the platform name (--platform, tests); empty restores SDL's.
void setPlatformName(const std::string& name);
// "device" unless set otherwise.
std::string environment();
void setEnvironment(const std::string& name);

// ms since launch, with a fraction: the engine clock.
double systemTimer();
// Wall time in whole seconds; on the virtual clock a fixed epoch plus the virtual seconds.
int64_t calendarSeconds();
// The epoch the virtual clock's calendar counts from.
void setCalendarEpoch(int64_t seconds);

// Allows (true) or prevents (false) the screen from dimming and sleeping.
void setIdleTimer(bool allowSleep);
bool idleTimerAllowed();
// Hides the status bar; only Android has one to hide, elsewhere this only records the request.
void hideStatusBar();
bool statusBarHidden();
// Sticky immersive mode on Android; elsewhere this only records the request.
void setImmersive();
bool immersive();
// Lets the game's sound mix with other apps' audio (the "ambient" audio category on iOS).
void mixWithOtherAudio();

// Opens a URL in the system's browser or app; true when the system took it. Callers validate the URL.
bool openURL(const std::string& url);
// Replaces the opener (tests record the URLs and script the result); an empty function restores SDL's.
void setUrlOpener(std::function<bool(const std::string&)> opener);

// Writes a PNG of the 800 x 480 stage under a plain name in the documents folder; false on failure.
bool saveScreenshot(const std::string& name);

// Ends the run after the current dispatch; raises no "applicationExit".
void quit();

}  // namespace engine::device
