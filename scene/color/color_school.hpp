// "scene.color.color_school": a white school thing stands on a covered table and three paint pots of
// different colours wait in a row below it; the question asks for the thing in one colour. A tapped pot says
// its colour and flies to the thing, a brush of its colour strokes over it and the thing takes the pot's colour
// in 20 steps. The right pot brings the praise, "it's" and the colour, and the thing's name spelled in letters
// and said; a wrong one leaves the thing in its own colour, the mascot comforts, and the pot goes back home.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classVocabulary.hpp"
#include "class/lesson/flight.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "scene/color/school_things.hpp"

class ColorSchool final : public LessonFrame {
 public:
  ColorSchool();

  // The lesson's colours, in their order.
  static const std::vector<schoolThings::Paint>& colourTable();
  // The question for the colour called `colour`.
  static std::string questionText(const std::string& colour);

  // The thing to paint.
  struct Request {
    std::shared_ptr<engine::Group> group;  // centred on its content
    std::shared_ptr<engine::Picture> tinted;
    std::string name;
    std::string cate = "schools";  // the folder of its name's voice
  };
  struct Pot {
    std::shared_ptr<engine::Group> group;  // the pot and its paint, centred on its content
    std::shared_ptr<engine::Picture> paint;
    int idx = 0;  // 1 is the right answer
    schoolThings::Paint colorData;
    double maxScale = 0.8;  // its scale while it paints
  };
  struct Brush {
    std::shared_ptr<engine::Group> group;  // in stage coordinates, hidden until it paints
    std::shared_ptr<engine::Picture> bristles;
  };

  schoolThings::Table table;
  Request request;
  std::shared_ptr<engine::Group> potsGroup;
  std::vector<Pot> pots;       // pot 1 first
  std::vector<Brush> brushes;  // by pot
  std::shared_ptr<classVocabulary::SpelledWord> word;

  // Paints the request from white to the colour in 20 steps over duration ms.
  void fillColor(const schoolThings::Paint& colour, double duration);
  // Shows pot i's brush beside the point (x, y) of the stage and strokes it to and fro.
  void actionBrush(size_t i, double x, double y);

  std::optional<Move> nextMove() const override;
  // The paints, which the child tells apart by their colour.
  Sight sight() const override;
  std::optional<Move> wrongMove() const override;

 protected:
  void build() override;
  void entrance(engine::ScenePhase phase) override;
  void demonstrate() override;
  void teardown() override;

 private:
  void tapped(size_t i);
  // Flies pot i to the request, where it paints; then the right pot's praise or the wrong one's way home.
  void paintWith(size_t i, Solver who);
  void closing(Solver who);
  void stroke(size_t i, double x, int step);

  Flight flight{*this};
};

extern const LessonRow ColorSchoolRow;
std::unique_ptr<LessonFrame> makeColorSchool();
