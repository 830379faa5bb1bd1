// The older teaching panels: a colour card with three clips, numbered outlines of a square, a rectangle and
// a triangle, a circle outline and a bare clip, each returning how long it takes. The lesson template shows
// lessonColor after a right answer; no lesson uses the others. Unlike the panels of classLearn they are not
// corrected for the screen's shape.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "class/classFunction/handle_table.hpp"
#include "class/classLearn/teaching.hpp"

namespace classLesson {

using classLearn::TeachingPanel;

// Says "lessons/" + name as an explanation does, returning an empty panel that carries the clip's length.
std::shared_ptr<TeachingPanel> lessonVoice(std::optional<std::string> name);
// A colour card (variant k drawn by colour) said in three clips, hidden at the end. Without a colour, or
// with voices off, an empty panel with time 0.
std::shared_ptr<TeachingPanel> lessonColor(std::optional<std::string> colour);
// Numbered outlines whose red sides grow one by one: fixed times 8000 or 9000 (triangle, by variant),
// 10000 (square) and 12500 (rectangle); 0 with voices off.
std::shared_ptr<TeachingPanel> lessonTriangle(engine::Point A, engine::Point B, engine::Point C);
std::shared_ptr<TeachingPanel> lessonSquare(engine::Point A, engine::Point B, engine::Point C, engine::Point D);
std::shared_ptr<TeachingPanel> lessonRectangle(engine::Point A, engine::Point B, engine::Point C, engine::Point D);
// A red circle outline that fades in between two clips and is hidden after the second: 5500 ms.
std::shared_ptr<TeachingPanel> lessonCircle(engine::Point centre, double diameter);

// The module's lists of the transitions and timers its panels start.
classFunction::TransitionTable& transitions();
classFunction::TimerTable& timers();
// Cancels every transition and timer the module keeps, empties both lists and stops channel 2.
void removeAll();

}  // namespace classLesson
