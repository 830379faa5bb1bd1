// Picture files made by the tests, as bytes: real pictures of each format the game reads, and "bombs", files
// of a few hundred bytes whose headers declare far more pixels than they hold, in those formats and in others
// the picture library would otherwise recognise. And a watch on the picture library's allocations, which
// shows whether anything set out to hold a bomb's pixels.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace picture_files {

enum class Format { png, jpeg, gif, bmp };
const char* extension(Format f);  // "png", "jpg", "gif", "bmp"

// A w x h picture of one colour that decodes whole, in the format.
std::string picture(Format f, int w, int h);
// A picture of the format whose header declares w x h, with the few bytes of data after it that make it
// look whole (a decoder that trusted the header would set out to hold w x h pixels).
std::string bomb(Format f, int w, int h);
// A PNG whose header declares w x h and whose pixel data is broken.
std::string brokenPng(int w, int h);

// Bombs of 20000 x 20000 pixels in formats the game does not read, by name ("svg", "pnm", ...), each as a
// file name and its bytes.
struct Named {
  std::string name, bytes;
};
std::vector<Named> otherFormatBombs();

// While it lives, notes the largest single allocation made through SDL (a decoded picture's pixels are one).
class AllocationWatch {
 public:
  AllocationWatch();
  ~AllocationWatch();
  AllocationWatch(const AllocationWatch&) = delete;
  AllocationWatch& operator=(const AllocationWatch&) = delete;
  size_t largest() const;
};

}  // namespace picture_files
