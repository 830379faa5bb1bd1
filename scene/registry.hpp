// Registers every scene of the game with the scene manager under its name.
#pragma once

#include <string>
#include <vector>

#include "class/lesson/lesson_row.hpp"

// The splash and its developer variant, the title, the reward shelf, the name-entry screen, the lesson
// template, the other-apps catalogue, every lesson and the retired mini-games.
void registerScenes();
// Every scene but the lessons.
void registerFrontScenes();
// Only the lessons, the drafts among them.
void registerLessons();
// The scenes of the retired modules, which no screen opens: "scene.game" (the object-repair game's page),
// "scene.pairGame" (the tile-pair game), "scene.gameOver" (after a level of it), "scene.narration_demo"
// (the narration panels) and "scene.elevator" (the sketch of a lift ride).
void registerRetiredScenes();
// The scene names of the lessons that exist, in the lesson map's order.
const std::vector<std::string>& lessonScenes();
// The scene names of the lessons built but never played: opened by name only, never by the play queue.
const std::vector<std::string>& draftScenes();
// The row of an existing lesson or draft (a default row for any other name).
const LessonRow& lessonRow(const std::string& scene);
