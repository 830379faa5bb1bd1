// Pictures are sized from their headers before anything decodes them: each format the game reads gives the
// sides its decoder makes, anything else (another format, a malformed header) gives nothing and is never
// decoded, and a file declaring more pixels than the caller takes is refused without the memory of its pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/render/image.hpp"
#include "engine/render/picture_header.hpp"
#include "tests/support/picture_files.hpp"
#include "tests/support/temp_folder.hpp"

using namespace engine;
using picture_files::Format;

namespace {

// The formats the game reads; the tests that must hold for each of them loop over this list.
const Format kFormats[] = {Format::png, Format::jpeg, Format::gif, Format::bmp};

// The picture maker and the engine each have their own list of formats, and this maps one to the
// other. The return after the switch is for a value outside the list.
PictureFormat engineFormat(Format f) {
  switch (f) {
    case Format::png: return PictureFormat::png;
    case Format::jpeg: return PictureFormat::jpeg;
    case Format::gif: return PictureFormat::gif;
    case Format::bmp: return PictureFormat::bmp;
  }
  return PictureFormat::png;
}

// These tests need no running engine, only files on disk, so the fixture is a folder and a way to
// write into it.
class PictureHeaders : public ::testing::Test {
 protected:
  // Writes the bytes under the name and returns the full path. A name used before is overwritten,
  // which the last test relies on to swap a picture. The stream is closed before the path is
  // returned, so a reader finds the whole file.
  std::string file(const std::string& name, const std::string& bytes) {
    std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  TempFolder folder;
};

// Low byte first, as BMP and GIF store their numbers: 300 is 0x012C and becomes 2C 01.
std::string le16(uint32_t v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
// The low half comes first: -11 is 0xFFFFFFF5 and becomes F5 FF FF FF.
std::string le32(uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }

}  // namespace

TEST_F(PictureHeaders, EachFormatTheGameReadsIsSizedByItsOwnHeaderAsItsDecoderMakesIt) {
  for (Format f : kFormats) {
    SCOPED_TRACE(picture_files::extension(f));
    // The two sides differ, so a reader that swapped width and height would be caught.
    std::string path = file(std::string("p.") + picture_files::extension(f), picture_files::picture(f, 17, 9));
    EXPECT_EQ(readPictureHeader(path), (PictureHeader{engineFormat(f), 17, 9}));
    SDL_Surface* s = decodePicture(path, 17, 9);
    ASSERT_NE(s, nullptr) << "a picture at its own sides decodes";
    EXPECT_EQ(s->w, 17);
    EXPECT_EQ(s->h, 9);
    SDL_FreeSurface(s);
    // Each side has its own cap.
    EXPECT_EQ(decodePicture(path, 16, 9), nullptr);
    EXPECT_EQ(decodePicture(path, 17, 8), nullptr);
  }
}

TEST_F(PictureHeaders, TheLessCommonShapesOfEachHeaderAreReadToo) {
  std::string bmp = picture_files::picture(Format::bmp, 6, 11);
  std::string topDown = bmp;
  // The height lies at byte 22, after the 14-byte file header, the info header's own size and the
  // width. A negative one only gives the order of the rows, so 11 is expected.
  topDown.replace(22, 4, le32(uint32_t(-11)));  // rows stored from the top
  // The oldest info header: 12 bytes, 16-bit sides.
  std::string core = "BM" + le32(26) + le32(0) + le32(26) + le32(12) + le16(300) + le16(200) + le16(1) + le16(24);
  // Its first block starts at byte 19, after the signature, the screen description and the
  // colours, so that is where the extensions go in. They are built with explicit lengths because
  // they contain zero bytes, which would end a plain string.
  std::string gif = picture_files::picture(Format::gif, 5, 4);
  // A graphic control extension and a comment before the image.
  std::string gifExtended = gif.substr(0, 19) + std::string("\x21\xf9\x04\x00\x00\x00\x00\x00", 8) +
                            std::string("\x21\xfe\x03" "abc" "\x02" "hi" "\x00", 10) + gif.substr(19);
  // A first image smaller than the screen it lies in, and one larger: the decoder makes the image.
  std::string gifOnAWideScreen = std::string(gif).replace(6, 4, le16(30) + le16(20));
  // The screen's width and height are the two 16-bit numbers from byte 6; the image's own sides
  // come later and stay 5 x 4.
  std::string gifOnANarrowScreen = std::string(gif).replace(6, 4, le16(1) + le16(1));
  // The padding goes in after the two-byte start marker. The comment's length of 6 counts its own
  // two bytes and the four of "note".
  std::string jpeg = picture_files::picture(Format::jpeg, 12, 7);
  // Fill bytes before a marker, and a comment segment before the frame header.
  std::string jpegPadded = jpeg.substr(0, 2) + "\xff\xff\xff\xfe" + std::string("\x00\x06", 2) + "note" + jpeg.substr(2);
  struct Case {
    const char* what;
    std::string bytes;
    PictureHeader header;
  };
  // The last two rows are read although they are huge: reading a header sets no limit of its own,
  // and the callers decide what they take.
  const Case cases[] = {
      {"a BMP stored top down", topDown, {PictureFormat::bmp, 6, 11}},
      {"a BMP with the oldest header", core, {PictureFormat::bmp, 300, 200}},
      {"a GIF with extensions first", gifExtended, {PictureFormat::gif, 5, 4}},
      {"a GIF on a wider screen", gifOnAWideScreen, {PictureFormat::gif, 5, 4}},
      {"a GIF on a narrower screen", gifOnANarrowScreen, {PictureFormat::gif, 5, 4}},
      {"a JPEG with fill bytes and a comment first", jpegPadded, {PictureFormat::jpeg, 12, 7}},
      {"a PNG wider than any texture", picture_files::bomb(Format::png, 40000, 1), {PictureFormat::png, 40000, 1}},
      {"a JPEG of the format's largest sides", picture_files::bomb(Format::jpeg, 65535, 65535),
       {PictureFormat::jpeg, 65535, 65535}},
  };
  // Each row is written to the same file with no extension, so the format can only come from the
  // bytes.
  for (const Case& c : cases) EXPECT_EQ(readPictureHeader(file("c", c.bytes)), c.header) << c.what;
  // The header reader must agree with the decoder, and the limits of exactly 5 and 4 would refuse
  // an image as large as the wider screen.
  for (const std::string* g : {&gifExtended, &gifOnAWideScreen, &gifOnANarrowScreen}) {
    SDL_Surface* s = decodePicture(file("g.gif", *g), 5, 4);
    ASSERT_NE(s, nullptr) << "the decoder makes the same image";
    EXPECT_EQ(s->w, 5);
    EXPECT_EQ(s->h, 4);
    SDL_FreeSurface(s);
  }
  SDL_Surface* s = decodePicture(file("j.jpg", jpegPadded), 12, 7);
  EXPECT_NE(s, nullptr);
  // SDL_FreeSurface accepts null, so a plain EXPECT is enough above; where the surface is read, an
  // ASSERT has to come first.
  SDL_FreeSurface(s);
}

TEST_F(PictureHeaders, AHeaderThatIsNotWholeOrNotOneOfOursGivesNothing) {
  std::string png = picture_files::picture(Format::png, 4, 4);
  std::string jpeg = picture_files::picture(Format::jpeg, 8, 8);
  std::string gif = picture_files::picture(Format::gif, 2, 2);
  std::string bmp = picture_files::picture(Format::bmp, 3, 3);
  // Overwrites bytes in place from the given offset without changing the length. The string comes
  // in by value, so the picture it was made from can be used again.
  auto with = [](std::string s, size_t at, const std::string& bytes) { return s.replace(at, bytes.size(), bytes); };
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The offsets follow the formats' layouts. A PNG has 8 bytes of signature and 4 of length before
  // the chunk's type at 12, and its width at 16. A BMP has its info header's size at 14, its width
  // at 18 and its height at 22. The last height, 0x80000000, has no positive counterpart in 32
  // bits, so it can't be turned into a number of rows.
  std::vector<Case> cases = {
      {"nothing", ""},
      {"text", "this is not a picture, just some text long enough"},
      {"a PNG cut inside its header", png.substr(0, 20)},
      {"a PNG whose first chunk is not its header", with(png, 12, "IDAT")},
      {"a PNG 0 wide", with(png, 16, std::string(4, '\0'))},
      {"a PNG past the format's limit", with(png, 16, "\x80\0\0\0")},
      {"a JPEG cut before its frame header", jpeg.substr(0, 30)},
      {"a JPEG whose scan comes before any frame header", "\xff\xd8\xff\xda" + jpeg.substr(2)},
      {"a JPEG with stray bytes where a marker must be", jpeg.substr(0, 2) + "junk" + jpeg.substr(2)},
      {"a JPEG with one stray byte before its first marker", jpeg.substr(0, 2) + std::string(1, '\0') + jpeg.substr(2)},
      {"a JPEG 0 high", picture_files::bomb(Format::jpeg, 8, 0)},
      {"a GIF that ends before its first image", gif.substr(0, 19) + ";"},
      {"a GIF with a block of no known kind", gif.substr(0, 19) + "?" + gif.substr(19)},
      {"a GIF whose first image is 0 wide", picture_files::bomb(Format::gif, 0, 5)},
      {"a GIF cut inside an extension", gif.substr(0, 19) + std::string("\x21\xfe\x40zz", 5)},
      {"a BMP with an unknown info header", with(bmp, 14, le32(20))},
      {"a BMP 0 wide", with(bmp, 18, le32(0))},
      {"a BMP of a negative width", with(bmp, 18, le32(uint32_t(-3)))},
      {"a BMP 0 high", with(bmp, 22, le32(0))},
      {"a BMP of the most negative height", with(bmp, 22, le32(0x80000000u))},
  };
  for (auto& b : picture_files::otherFormatBombs()) cases.push_back({b.name.c_str(), b.bytes});
  for (const Case& c : cases) {
    std::string path = file("x", c.bytes);
    EXPECT_FALSE(readPictureHeader(path)) << c.what;
    // The limits are far above the sides of the small pictures spoiled here, so it is the header
    // and not the size that gets those refused.
    EXPECT_EQ(decodePicture(path, 4096, 4096), nullptr) << c.what;
    EXPECT_FALSE(imageFromFile(path)) << c.what;
  }
  // A file that isn't there gives the same answer as one that can't be read as a picture.
  EXPECT_FALSE(readPictureHeader((folder / "missing.png").string()));
}

TEST_F(PictureHeaders, ABombInAnyFormatIsRefusedQuicklyWithoutTheMemoryOfItsPixels) {
  auto start = std::chrono::steady_clock::now();
  // Set up before the first bomb is made, so it covers both loops.
  picture_files::AllocationWatch watch;
  for (Format f : kFormats) {
    SCOPED_TRACE(picture_files::extension(f));
    std::string bytes = picture_files::bomb(f, 20000, 20000);
    EXPECT_LT(bytes.size(), 1000u) << "a few hundred bytes";
    std::string path = file(std::string("bomb.") + picture_files::extension(f), bytes);
    // The header itself is well formed and is read correctly, so the refusals that follow are
    // about the size it declares.
    EXPECT_EQ(readPictureHeader(path), (PictureHeader{engineFormat(f), 20000, 20000}));
    EXPECT_FALSE(imageFromFile(path));
    EXPECT_EQ(decodePicture(path, 2048, 2048), nullptr);
    EXPECT_FALSE(decodedPictureSize(path, 2048));
  }
  for (auto& b : picture_files::otherFormatBombs()) {
    std::string path = file(b.name, b.bytes);
    EXPECT_FALSE(imageFromFile(path)) << b.name;
    EXPECT_FALSE(decodedPictureSize(path, 2048)) << b.name;
  }
  // 20000 x 20000 is 400 million pixels, so even one byte for each would take about 400 MB, far
  // beyond the 1 MiB allowed here.
  EXPECT_LT(watch.largest(), size_t(1) << 20) << "nothing set out to hold a bomb's pixels";
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(PictureHeaders, APictureIsTakenUpToTheLongestSideOfAnyAndDecodedOnlyAsLargeAsItWasWhenTaken) {
  // One side is at the limit and the other is 1, so the picture reaches the longest side allowed
  // with few pixels to make or decode.
  std::string wide = file("wide.png", picture_files::picture(Format::png, kLargestPictureSide, 1));
  std::string tall = file("tall.png", picture_files::picture(Format::png, 1, kLargestPictureSide));
  auto w = imageFromFile(wide), t = imageFromFile(tall);
  ASSERT_TRUE(w && t);
  EXPECT_EQ(w->width(), kLargestPictureSide);
  EXPECT_EQ(t->height(), kLargestPictureSide);
  // One more than the limit on either side is refused. A header that declares the size is enough
  // for this, since nothing gets as far as the pixels.
  EXPECT_FALSE(imageFromFile(file("wider.png", picture_files::bomb(Format::png, kLargestPictureSide + 1, 1))));
  EXPECT_FALSE(imageFromFile(file("taller.png", picture_files::bomb(Format::png, 1, kLargestPictureSide + 1))));

  // Taken at 8 x 8, then replaced on disk by a larger picture: drawing it decodes nothing.
  std::string path = file("swapped.jpg", picture_files::picture(Format::jpeg, 8, 8));
  // The sides are fixed now, but the pixels are read from the file when a surface is made, which
  // is why a later swap matters.
  auto img = imageFromFile(path);
  ASSERT_TRUE(img);
  // One pixel wider than the picture that was taken is already too much.
  file("swapped.jpg", picture_files::picture(Format::jpeg, 9, 8));
  EXPECT_EQ(img->makeSurface(), nullptr);
  // With a picture of the first size back in place the same image draws again, so the failure
  // before wasn't remembered.
  file("swapped.jpg", picture_files::picture(Format::jpeg, 8, 8));
  SDL_Surface* s = img->makeSurface();
  EXPECT_NE(s, nullptr);
  SDL_FreeSurface(s);
}
