// The program's start-up, run once at launch: the debug aids, the state table INIT, the alert dialog, the
// back key and the system bars, then the splash scene.
//
// Index: startUp · the start-up modules in their order (m_debug, m_init, m_script, m_function) · the back
// key · screenshots for CAPTURE.
#pragma once

#include <string>

#include "engine/launch.hpp"
#include "engine/runtime.hpp"

namespace app {

// The first scene, shown with no effect.
inline constexpr const char* kFirstScene = "scene.publisher";
// The splash's developer variant, which loads everything itself: named by --scene it is the first scene.
inline constexpr const char* kTestSplash = "scene.publisherTest";
// Where the splash goes once it has loaded everything, unless the launch names another scene.
inline constexpr const char* kTitleScene = "scene.title";

// Runs the start-up in order: audio mixing with other apps, m_debug, m_init (with the launch's seed, when
// given), m_script, m_function, then goes to "scene.publisher" with no transition. The scene the launch
// names (--scene) becomes the splash's next scene; a splash named there is the first scene itself. (The
// launch's server is handed to the outreach services by the executable, app/start.hpp.)
void startUp(const engine::LaunchOptions& launch = {});
// The scene the splash fades to when it has loaded everything: the title, or the scene the launch named.
const std::string& sceneAfterSplash();

// The debug aids: the performance overlay when DEBUG is on, the red grid when DEBUGLINE is on.
void m_debug();
// Makes INIT (createINIT).
void m_init(const engine::LaunchOptions& launch);
// A fresh, closed alert dialog.
void m_script();
// Installs the back-key handler for the runtime (once), computes the aspect factors, hides the status bar
// and, on "Android", asks for sticky immersive mode.
void m_function();

// The back-key handler: "back" or "escape" released closes an open dialog, or else (except before the first
// scene and on the splash) opens the exit dialog. Returns true (handled) for those two keys released, false
// for every other key event.
bool onKeyEvent(const engine::KeyEvent& event);
// The exit dialog's "OK": adds this run's play time to the settings and saves them (once per run), lets
// the device sleep again and quits.
void exitApp();

// The screenshot file name for CAPTURE: projectName, kind ("_1_" idle demonstration, "_2_" scene change),
// the screen's height "x" width in pixels, "_", the current scene's name, ".png".
std::string captureFileName(const std::string& kind);
// Saves that screenshot in the documents folder when CAPTURE is on; true when one was saved.
bool captureScreen(const std::string& kind);

}  // namespace app
