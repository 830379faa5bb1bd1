// "scene.count.z_hat", built but never played: one to ten tolvo workers, all dressed in one colour and
// bare-headed, stand in two rows; hats lie in a row on a carpet at the bottom. The child taps the hats of the
// workers' colour; each flies onto the head of its own worker, and the numeral at the top counts the hats put
// on. In the first variant every hat on the carpet is of the workers' colour; in the second some are of other
// colours: such a hat flies to a worker too, the mascot comforts, and it comes back. When every worker wears
// a hat the mascot praises and the word "worker" spells itself.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "class/lesson/find_every.hpp"
#include "class/lesson/flight.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "scene/count/count_to_worker.hpp"
#include "scene/count/hat_workers.hpp"

class CountHat final : public LessonFrame {
 public:
  // What a visit may fix instead of drawing it: the variant (1 or 2), the workers' colour (1 to 7) and their
  // number (1 to 10).
  struct Fixed {
    std::optional<int> type, colour, count;
  };
  explicit CountHat(Fixed fixed = {});
  // The question of a variant for k workers of the colour called `colour`, and its size: the longer sentences
  // of the second variant are written smaller.
  static std::string questionText(int type, int k, const std::string& colour);
  static double questionSize(int type) { return type == 2 ? 20 : 30; }

  int type = 1;       // 1: only hats of the workers' colour; 2: hats of other colours among them
  int c = 1;          // the workers' colour, a row of hatWorkers::kColours
  int k = 0;          // workers, 1 to 10
  std::vector<std::shared_ptr<hatWorkers::Worker>> workers;
  std::vector<std::shared_ptr<hatWorkers::Hat>> hats;  // those of the workers' colour first
  std::vector<int> places;                            // the carpet place (1 to 11) of each hat
  std::shared_ptr<engine::Group> carpet;              // the carpet and its hats
  std::vector<std::shared_ptr<engine::Picture>> clouds;
  WorkerCount counter{*this};

  // The first hat of the workers' colour still on the carpet; a hat of another colour.
  std::optional<Move> nextMove() const override;
  // The count's numeral.
  Sight sight() const override;
  std::optional<Move> wrongMove() const override;

 protected:
  void buildBackdrop() override;
  void build() override;
  void entrance(engine::ScenePhase phase) override;
  void onEntranceStep() override;
  void demonstrate() override;
  void teardown() override;

 private:
  void layHats();
  void ask();
  // The hat is tapped: busy, the click and hearts, but the lock stays down.
  void pickUp(size_t i);
  void putOn(size_t i, Solver who, std::function<void()> taken);
  void tryOn(size_t i);

  Fixed fixed_;
  Flight flight_{*this};
  std::unique_ptr<FindEvery> puts_;
};

extern const LessonRow CountHatRow;
std::unique_ptr<LessonFrame> makeCountHat();
