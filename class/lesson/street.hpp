// The street behind every scene of the walk: a scene with a question bar, and the drawing of the street
// picture and its shop fronts and passers-by. The lessons, the reward scene and the walk all draw the street
// through here, so the street the walk slides in equals the one the next scene draws.
#pragma once

#include <memory>
#include <string>

#include "engine/display.hpp"
#include "engine/scene.hpp"
#include "source/dataMap.hpp"

// A scene the walk can leave: lessons keep their question bar here (the reward scene has none).
class StreetScene : public engine::Scene {
 public:
  std::shared_ptr<engine::DisplayObject> groupQuestion;
};

// The street picture linkImage + "bg_map" + number + extension at (x, 240), scale 0.5, added to parent.
std::shared_ptr<engine::DisplayObject> newStreetPicture(engine::Group& parent, const std::string& linkImage,
                                                        int number, double x, const std::string& extension = ".png");
// The shop fronts and passers-by of the street at scale 0.5, centred on x, its top on the top of the screen.
std::shared_ptr<engine::Group> newStreetForeground(engine::Group& parent, const StreetBackground& street,
                                                   const std::string& linkImage, double x);
