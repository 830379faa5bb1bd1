// story2: the story strip, a row of text pages along the bottom of the screen, 800 px per page, whose words
// light up while the voice reads them (retired/class/narration.hpp). Nothing in the game opens it.
//
// Pages turn by time while the voice reads and by swipes; the strip slides down out of the way and comes
// back up. A page: the background "images/bg/bg_story.png" at its own size centred at (400, 40), its lines
// centred on x 400, the block of lines centred on y 40 (its top at 40 - first line's height x lines / 2).
//
// Touches on the text, only while isActive and no move runs; a touch that begins on the text is held to its
// end, then judged by where it ended:
// - a tap (within a third of the text's height of the start both ways): brings the text up when it is down;
//   else starts a reading (and arms the automatic hide) when none runs; else stops the reading;
// - with the text up, more than 100 px sideways: the next page (to the left) or the one before (to the
//   right), nothing at either end;
// - with the text up, downwards: the strip slides down to y 470 and then takes touches;
// - with the text down, upwards: the strip slides up to y 400.
// The strip btShow (the filler picture, 800 x 30, centred at (400, -5), above the text) takes touches only
// while isClick: with the text down, a tap (within 20 px) brings it up and clears isClick, an upward swipe
// brings it up and leaves isClick set.
//
// The automatic hide, armed as each reading starts: audioLength + time_autoHide ms later (audioLength + 2000
// when time_autoHide is 0, never when it is below 0) the strip slides down to y 470 and then takes touches.
#pragma once

#include <memory>
#include <vector>

#include "retired/class/narration.hpp"

class StoryPanel : public NarrationPanel {
 public:
  std::vector<double> audioLengthFrame;  // for each page, out of its last word in ms
  int numView = 1;                       // the number of pages
  int currentView = 1;                   // the page on view
  std::shared_ptr<engine::DisplayObject> btShow;  // the strip above the text
  bool isClick = false;                  // the strip takes touches

  // Slides the strip to y 460 at full opacity in 500 ms; isClick is left as it was.
  void closeStory();
  // Ends everything the strip holds, releases the voice and removes it.
  void removeStory() { removePanel(); }

  // Builds the strip; nullptr when the narration's timing cannot be read.
  static std::shared_ptr<StoryPanel> create(const NarrationOptions& options);

 private:
  void build();
  void readFromPlay() override { read(); }
  // A reading, when none runs: back to page 1 first when on another (the words begin 600 ms later).
  void read();
  void armAutoHide();
  void slideDown(double toY);
  void showPage(int page);
  bool onText(const engine::TouchEvent& e);
  bool onStrip(const engine::TouchEvent& e);
};

namespace story2 {
// newStory: the strip for the options, standing at y 400, transparent, text up; the caller inserts it.
inline std::shared_ptr<StoryPanel> newStory(const NarrationOptions& options) { return StoryPanel::create(options); }
}  // namespace story2
