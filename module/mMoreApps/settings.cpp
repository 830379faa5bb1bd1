/*
 * Holds three fixed tables of app rows and hands each out through its own function as a read-only
 * span. The arrays are built at compile time, so a call copies no rows, and repeated calls give
 * the same rows in the same order. The functions share no state and can be called in any order.
 */
#include "module/mMoreApps/settings.hpp"

namespace mMoreApps {

// Values fill OtherAppRow by position, so the empty third string has to keep its place. Without it
// a row would still compile, but the package name would land in nookAppEAN, the picture and scheme
// would each move up one field, and scheme would be left empty. The seventh field is omitted,
// which leaves free false.
std::span<const OtherAppRow> educationRows() {
  // The array is static because the span merely points at it; an ordinary local would be gone once
  // the function returned.
  static constexpr OtherAppRow rows[] = {
      {"Counting Fair", "1000000101", "", "invalid.vendaromaker.countingfair", "mMoreApps/app_countingfair.png", "vendarocountingfair"},
      {"Letter Garden", "1000000102", "", "invalid.vendaromaker.lettergarden", "mMoreApps/app_lettergarden.png", "vendarolettergarden"},
      {"Shape Parade", "1000000103", "", "invalid.vendaromaker.shapeparade", "mMoreApps/app_shapeparade.png", "vendaroshapeparade"},
      {"Colour Mixer", "1000000104", "", "invalid.vendaromaker.colourmixer", "mMoreApps/app_colourmixer.png", "vendarocolourmixer"},
      {"Clock Friends", "1000000105", "", "invalid.vendaromaker.clockfriends", "mMoreApps/app_clockfriends.png", "vendaroclockfriends"},
      {"Puzzle Pond", "1000000106", "", "invalid.vendaromaker.puzzlepond", "mMoreApps/app_puzzlepond.png", "vendaropuzzlepond"},
      {"Number Train", "1000000107", "", "invalid.vendaromaker.numbertrain", "mMoreApps/app_numbertrain.png", "vendaronumbertrain"},
      {"Word Bakery", "1000000108", "", "invalid.vendaromaker.wordbakery", "mMoreApps/app_wordbakery.png", "vendarowordbakery"},
      {"Music Meadow", "1000000109", "", "invalid.vendaromaker.musicmeadow", "mMoreApps/app_musicmeadow.png", "vendaromusicmeadow"},
      {"Animal Sounds", "1000000110", "", "invalid.vendaromaker.animalsounds", "mMoreApps/app_animalsounds.png", "vendaroanimalsounds"},
      {"Sorting Shelf", "1000000111", "", "invalid.vendaromaker.sortingshelf", "mMoreApps/app_sortingshelf.png", "vendarosortingshelf"},
      {"Tracing Trail", "1000000112", "", "invalid.vendaromaker.tracingtrail", "mMoreApps/app_tracingtrail.png", "vendarotracingtrail"},
      {"Memory Market", "1000000113", "", "invalid.vendaromaker.memorymarket", "mMoreApps/app_memorymarket.png", "vendaromemorymarket"},
      {"Opposites Park", "1000000114", "", "invalid.vendaromaker.oppositespark", "mMoreApps/app_oppositespark.png", "vendarooppositespark"},
  };
  // The span takes its length from the array, 14 here, while the count beside the declaration is a
  // comment to update by hand.
  return rows;
}

std::span<const OtherAppRow> storyRows() {
  static constexpr OtherAppRow rows[] = {
      {"The Sleepy Moon", "1000000201", "", "invalid.vendaromaker.sleepymoon", "mMoreApps/app_sleepymoon.png", "vendarosleepymoon"},
      {"Tolvo at the Sea", "1000000202", "", "invalid.vendaromaker.tolvosea", "mMoreApps/app_tolvosea.png", "vendarotolvosea"},
      {"The Lost Mitten", "1000000203", "", "invalid.vendaromaker.lostmitten", "mMoreApps/app_lostmitten.png", "vendarolostmitten"},
      {"Rainy Day Band", "1000000204", "", "invalid.vendaromaker.rainydayband", "mMoreApps/app_rainydayband.png", "vendarorainydayband"},
      {"The Brave Little Kite", "1000000205", "", "invalid.vendaromaker.bravekite", "mMoreApps/app_bravekite.png", "vendarobravekite"},
      {"Picnic in the Park", "1000000206", "", "invalid.vendaromaker.picnicpark", "mMoreApps/app_picnicpark.png", "vendaropicnicpark"},
      {"The Busy Bakery", "1000000207", "", "invalid.vendaromaker.busybakery", "mMoreApps/app_busybakery.png", "vendarobusybakery"},
      {"Snow Friends", "1000000208", "", "invalid.vendaromaker.snowfriends", "mMoreApps/app_snowfriends.png", "vendarosnowfriends"},
  };
  return rows;
}

// For a row here or among the stories, free is set by adding true as a seventh value after the
// scheme.
std::span<const OtherAppRow> otherRows() {
  static constexpr OtherAppRow rows[] = {
      {"Bubble Pop", "1000000301", "", "invalid.vendaromaker.bubblepop", "mMoreApps/app_bubblepop.png", "vendarobubblepop"},
      {"Sticker Book", "1000000302", "", "invalid.vendaromaker.stickerbook", "mMoreApps/app_stickerbook.png", "vendarostickerbook"},
  };
  return rows;
}

}  // namespace mMoreApps
