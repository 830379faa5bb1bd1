// Cabinets are placed at (400, 230) after their scale is set and then cut into slots; a thing stands on its
// slot's floor (its centre half its height at its scale above the slot's bottom edge). The table stands at
// (420, 300) under its cloth, whose colour layer takes one random colour per visit; the two baskets stand with
// their bottom edges on y 340. The bookcase stands at (500, 260), its things at the places of the table below.
#include "scene/position/position_stage.hpp"

#include "class/classCreate/book.hpp"
#include "class/classFunction/names.hpp"
#include "class/classGotoScene.hpp"
#include "class/init.hpp"
#include "engine/scene_manager.hpp"
#include "engine/random.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"
#include "source/dataMap.hpp"

namespace positionStage {
namespace {

// A cabinet on (400, 248): its top stands clear of the question bar.
shelfFill::ShelfSpec cabinet(int type, int dividers, double sx, double sy, double cellW, double cellH) {
  return {.type = type, .compartments = dividers, .sx = sx, .sy = sy, .x = 400, .y = 248,
          .cellWidth = cellW, .cellHeight = cellH};
}

// Rows are found by their topic, so their order is free except that topicSpec falls back on the
// first. The order of a row's places does matter: Stage::things follows it. Members a row leaves
// out keep the defaults of TopicSpec and Place, which is how the table row gets its empty category
// and empty panel kind. A bookcase place gives, after its clip, the book's point, the toy's point
// and the book's scale.
const TopicSpec kTopics[] = {
    {.topic = Topic::aboveBelow,
     .cabinet = cabinet(800, 1, 0.5, 0.5, 70, 75),
     .cate = "toys",
     .thingScale = 0.4,
     .motion = Motion::bob,
     .panelKind = "abovebellow",
     .learnFile = "voice_learn_above_below",
     .places = {{"above", 3, "Which one is above?", "voice_find_above_below1"},
                {"below", 8, "Which one is below?", "voice_find_above_below2"}}},
    {.topic = Topic::leftRight,
     .cabinet = cabinet(800, 1, 0.5, 0.45, 80, 90),
     .cate = "toys",
     .thingScale = 0.4,
     .motion = Motion::blink,
     .panelKind = "leftright",
     .learnFile = "voice_learn_left_right",
     .places = {{"left", 1, "Which item is on the left?", "voice_find_left_right1"},
                {"right", 4, "Which item is on the right?", "voice_find_left_right2"}}},
    {.topic = Topic::leftRightMiddle,
     .cabinet = cabinet(1400, 1, 0.5, 0.5, 70, 60),
     .cate = "clothes",
     .thingScale = 0.4,
     .motion = Motion::blink,
     .panelKind = "leftrightmiddle",
     .learnFile = "voice_learn_left_right_middle",
     .places = {{"left", 2, "Which item is on the left?", "voice_find_left_right_middle1"},
                {"right", 8, "Which item is on the right?", "voice_find_left_right_middle2"},
                {"middle", 5, "Which item is in the middle?", "voice_find_left_right_middle3"}}},
    // The clips are recorded top, middle, bottom; the draw asks top, bottom, middle.
    {.topic = Topic::topBottomMiddle,
     .cabinet = cabinet(800, 2, 0.5, 0.5, 70, 60),
     .cate = "schools",
     .thingScale = 0.25,
     .motion = Motion::bob,
     .panelKind = "topmiddlebottom",
     .learnFile = "voice_learn_top_bottom_middle",
     .places = {{"top", 3, "Which one is on the top?", "voice_find_top_bottom_middle1"},
                {"bottom", 13, "Which one is on the bottom?", "voice_find_top_bottom_middle3"},
                {"middle", 8, "Which one is in the middle?", "voice_find_top_bottom_middle2"}}},
    {.topic = Topic::insideOutside,
     .motion = Motion::bob,
     .learnFile = "voice_learn_inside_outside",
     .places = {{"inside", 0, "Which one is inside the tray?", "voice_find_inside_outside1"},
                {"outside", 0, "Which one is outside the tray?", "voice_find_inside_outside2"}}},
    // The books stand a little higher than the toys, the one on top a little smaller.
    {.topic = Topic::bookcase,
     .motion = Motion::bob,
     .panelKind = "full",
     .learnFile = "voice_learn_position_1",
     .places = {{"left", 0, "Which one is on the left?", "voice_exam_left_right_1", {450, 240}, {450, 260}, 0.3},
                {"right", 0, "Which one is on the right?", "voice_exam_left_right_2", {650, 240}, {650, 260}, 0.3},
                {"top", 0, "Which one is on the top?", "voice_exam_above_below_1", {550, 140}, {550, 150}, 0.25},
                {"bottom", 0, "Which one is on the bottom?", "voice_exam_above_below_2", {550, 355}, {550, 375}, 0.3},
                {"middle", 0, "Which one is in the middle?", "voice_exam_middle", {550, 240}, {550, 260}, 0.3}}},
};

// The table and its cloth, in design coordinates.
constexpr double kTableX = 420, kTableY = 300, kClothY = 265;
// The baskets: their scale, their sides and the line their bottom edges stand on.
constexpr double kBasketScale = 0.5, kBasketFloor = 340;
constexpr double kLeftSide = 250, kRightSide = 550;
// Inside a basket group: the touch area, the basket, the item's column and the line it rises from.
constexpr double kAreaW = 320, kAreaH = 300, kBasketX = 160, kBasketY = 90, kItemLine = 170, kOutsideY = 200;

// Every category but toys and clothes ends in the school draw, so a cabinet topic with a new
// category needs its own branch here.
std::optional<dataImage::CatalogueItem> drawItem(std::string_view cate) {
  if (cate == "toys") return dataImage::getToy();
  if (cate == "clothes") return dataImage::getClothes();
  return dataImage::getSchool();
}

// Makes one thing per place, in the places' order, so things[i] belongs to spec.places[i]. A draw
// that yields nothing is replaced by a default item, which keeps that pairing intact.
void buildCabinet(engine::Group& content, const TopicSpec& spec, Stage& stage) {
  stage.shelf = shelfFill::build(content, spec.cabinet);
  for (const Place& place : spec.places) {
    const dataImage::CatalogueItem item = drawItem(spec.cate).value_or(dataImage::CatalogueItem{});
    auto picture = engine::newImage(nullptr, item.image);
    picture->name = item.name;
    picture->setScale(spec.thingScale);
    picture->setAlpha(0);
    // The last argument is the distance from the slot's floor up to the thing's centre: an item
    // 200 high at scale 0.4 stands 200 * 0.4 / 2 = 40 above it. The height comes from the
    // catalogue, not from the picture.
    if (stage.shelf)
      shelfFill::standOnSlot(*stage.shelf, picture, place.slot, item.height * spec.thingScale / 2);
    // restY is read only now because standing the picture on its slot sets its y; animate later
    // puts the picture back on this value.
    stage.things.push_back({.object = picture, .tools = picture, .name = item.name, .cate = std::string(spec.cate),
                            .learn = std::string(place.word), .restY = picture->y});
  }
}

// Adds the table, then the cloth, then its colour layer, then the baskets, so that each lies over
// the one before.
void buildTable(engine::Group& content, Side side, Stage& stage) {
  stage.table = engine::newImage(&content, "images/scene/other/table.png");
  stage.table->name = "table";
  stage.table->setPosition(kTableX, kTableY);
  stage.cloth = engine::newImage(&content, "images/scene/other/tablecloths/bg.png");
  stage.cloth->setPosition(kTableX, kClothY);
  stage.clothColour = engine::newImage(&content, "images/scene/other/tablecloths/color.png");
  stage.clothColour->setPosition(kTableX, kClothY);
  stage.clothColour->setFillColor(classFunction::getMaterialColor());

  // The item is drawn once, before the loop, so both baskets show the same one and only the
  // position tells them apart.
  const std::string cate = engine::random(1, 2) == 1 ? "fruits" : "vegetables";
  const dataImage::CatalogueItem item = dataImage::getItemFromCate(cate).value_or(dataImage::CatalogueItem{});
  for (const Place& place : topicSpec(Topic::insideOutside).places) {
    std::shared_ptr<engine::Picture> tools;
    auto basket = newPositionBasket(item, place.word, &tools);
    basket->name = std::string(place.word);
    content.add(basket);
    basket->setScale(kBasketScale);
    const bool inside = place.word == "inside";
    // The comparison swaps the sides between the two scenes. In the quiz "inside" gives true ==
    // true and stands on the right at 550, "outside" on the left at 250; in teaching "inside"
    // gives true == false and stands at 250, "outside" at 550.
    basket->x = (inside == (side == Side::quiz)) ? kRightSide : kLeftSide;
    // Half the scaled height is taken off the floor line to get the group's centre: a box 300 high
    // at scale 0.5 gives 340 - 75 = 265.
    basket->y = kBasketFloor - basket->localBox().height() * kBasketScale / 2;
    basket->setAlpha(0);
    // The child taps the whole group, but only the item picture in it moves, so restY is in the
    // group's own coordinates and not in those of content. With cate left empty, quizSentence says
    // "item" instead of the name.
    stage.things.push_back({.object = basket, .tools = tools, .name = item.name, .learn = std::string(place.word),
                            .restY = tools->y});
  }
}

constexpr double kBookcaseX = 500, kBookcaseY = 260;
// The toys are reward pictures, each drawn by itself from ten.
constexpr int kToyPictures = 10;

// Things are added after the bookcase so that they stand in front of it. Books and toys have
// separate points in each place, and only books are scaled.
void buildBookcase(engine::Group& content, Stage& stage) {
  stage.bookcase = engine::newImage(&content, "images/game/bookcase/bookcase.png");
  stage.bookcase->name = "bookcase";
  stage.bookcase->setPosition(kBookcaseX, kBookcaseY);
  // One draw decides for all five places, so books and toys are never mixed on one bookcase.
  stage.kind = engine::random(1, 2) == 1 ? "book" : "tools";
  for (const Place& place : topicSpec(Topic::bookcase).places) {
    std::shared_ptr<engine::Picture> thing;
    if (stage.kind == "book") {
      thing = classCreate::createBook(classFunction::getColor());
      content.add(thing);
      thing->setScale(place.bookScale);
      thing->setPosition(place.book.x, place.book.y);
    } else {
      thing = engine::newImage(&content, "images/achi/" + std::to_string(engine::random(1, kToyPictures)) + ".png");
      thing->name = "tools";
      thing->setPosition(place.toy.x, place.toy.y);
    }
    thing->setAlpha(0);
    // restY is taken after the position is set, so it suits either kind: in the middle place 240
    // for a book and 260 for a toy.
    stage.things.push_back({.object = thing, .tools = thing, .name = thing->name, .learn = std::string(place.word),
                            .restY = thing->y});
  }
}

}  // namespace

// Without a data map nothing is added and the backdrop stays as it was. The street goes in first,
// since the house pictures are laid over it.
void buildHouse(engine::Group& backdrop) {
  if (!INIT.dataMap) return;
  const std::string& folder = INIT.dataMap->linkImage;
  auto street = engine::newImage(&backdrop, folder + "bg_map" + std::to_string(INIT.dataMap->background.number) + ".png");
  street->setPosition(400, 240);
  const std::string house = std::to_string(INIT.dataMap->background.house);
  // The inside picture takes the place of both the front and its closed door, hence the return
  // before those two are added.
  if (classGotoScene::inCate(engine::scenes().previousSceneName()) == "house") {
    engine::newImage(&backdrop, folder + "house_bg" + house + ".png")->setPosition(400, 240);
    return;
  }
  engine::newImage(&backdrop, folder + "house" + house + ".png")->setPosition(800, 240);
  engine::newImage(&backdrop, folder + "house_closedoor1.png")->setPosition(85, 240);
}

// Returns a reference into the static table, so callers may keep it. The table holds vectors and
// is itself filled at startup, so static initialisers in other files must not call this. A topic
// without a row gets the first one, above and below.
const TopicSpec& topicSpec(Topic topic) {
  for (const TopicSpec& t : kTopics)
    if (t.topic == topic) return t;
  return kTopics[0];
}

// Children are added as touch area, basket back, basket front, item, which already is the stacking
// for "outside"; "inside" only has to change the front's place in it. Any word other than "inside"
// is treated as outside.
std::shared_ptr<engine::Group> newPositionBasket(const dataImage::CatalogueItem& item, std::string_view position,
                                                 std::shared_ptr<engine::Picture>* tools) {
  auto g = engine::newGroup();
  auto area = engine::newImageRect(g.get(), INIT.imgEmpty, kAreaW, kAreaH);
  area->name = "bg";
  area->setPosition(kAreaW / 2, kAreaH / 2);
  auto back = engine::newImage(g.get(), "images/scene/other/basket1a.png");
  back->name = "bg1";
  back->setPosition(kBasketX, kBasketY);
  auto front = engine::newImage(g.get(), "images/scene/other/basket1b.png");
  front->name = "bg2";
  front->setPosition(kBasketX, kBasketY);
  auto thing = engine::newImage(g.get(), item.image);
  thing->name = "tools";
  // The catalogue's size sets the scale in steps of a tenth: size 2 gives 0.3 + 0.2 = 0.5.
  const double scale = 0.3 + 0.1 * item.size;
  thing->setScale(scale);
  // A taller item is set higher: one 200 high at scale 0.5 gets y 170 - 100 = 70. This holds for
  // "inside" only, as "outside" replaces y with a fixed value below.
  thing->setPosition(kBasketX, kItemLine - item.height * scale);
  if (position == "inside") front->toFront();
  else thing->y = kOutsideY;
  // Must come after every child is in place, because the centre is worked out from the contents.
  g->centreOnContent();
  if (tools) *tools = thing;
  return g;
}

// One method serves all three kinds of stage: pointers that belong to the other kinds are null and
// are passed over. Clearing things also drops the stage's own references to the pictures.
void Stage::remove() {
  if (shelf) shelf->removeObject();
  for (const auto& p : {table, cloth, clothColour, bookcase})
    if (p) p->remove();
  for (const Thing& t : things)
    if (t.object) t.object->remove();
  shelf.reset();
  things.clear();
}

// The side matters only to the table; cabinets and the bookcase look the same in both scenes.
// Things come back at alpha 0, so the scene has to fade them in before they can be seen.
Stage build(engine::Group& content, Topic topic, Side side) {
  Stage stage;
  const TopicSpec& spec = topicSpec(topic);
  if (spec.table()) buildTable(content, side, stage);
  else if (spec.bookcase()) buildBookcase(content, stage);
  else buildCabinet(content, spec, stage);
  return stage;
}

// The last line takes left, right, top and bottom, and also any new word, which then needs a clip
// named "is_on_the_" and the word. The word is copied into a string first because a string_view
// cannot be joined to a literal with +.
std::string positionPiece(std::string_view word) {
  const std::string w(word);
  if (w == "above" || w == "below") return "is_" + w;
  if (w == "middle") return "is_in_the_" + w;
  if (w == "inside" || w == "outside") return "is_" + w + "_the_tray";
  return "is_on_the_" + w;
}

// Each piece is a voice folder and a clip name. A garment on the left gives learns/this, clothes/
// with the name's form for one, and learns/is_on_the_left; a basket gives learns/this, learns/item
// and learns/is_inside_the_tray.
std::vector<classLearn::Piece> quizSentence(const Thing& thing) {
  std::vector<classLearn::Piece> pieces{{"learns", "this"}};
  if (thing.cate.empty()) pieces.emplace_back("learns", "item");
  else pieces.emplace_back(thing.cate, classFunction::changeSingularPluralNameAudio(thing.name, 1));
  pieces.emplace_back("learns", positionPiece(thing.learn));
  return pieces;
}

// Does nothing for a thing without a moving picture. The time counts for the bob only; the blink
// keeps its own length.
void animate(const Thing& thing, Motion motion, double time) {
  const auto& p = thing.tools;
  if (!p || motion == Motion::none) return;
  // The old motion has to end before y, rotation or alpha are set back, or it could go on changing
  // them and the new motion would start from a displaced picture.
  plimbTransition::stop(*p);
  if (motion == Motion::bob) {
    p->y = thing.restY;
    p->rotation = 0;
    plimbTransition::MotionOptions o{.loop = 4};
    // With a time of 0 or less the option is left untouched, so the bob keeps its default length.
    if (time > 0) o.time = time;
    plimbTransition::actionBayLenLacLac(p, o);
  } else {
    // The blink starts from the resting alpha, not from whatever value an interrupted blink left
    // behind.
    p->setAlpha(thing.restAlpha);
    plimbTransition::actionChopChop(p, {.time = 1000});
  }
}

}  // namespace positionStage
