// vendaro_hostile_site DIR: writes into DIR a hostile maker's server for vendaro_test_server: "table.json"
// and the files it names. The other-apps list names a good picture of each format the game reads, picture
// bombs of a few hundred bytes declaring 20000 x 20000 pixels in those formats and in every other one the
// picture library knows, a picture one pixel past the longest side, one that does not decode, names like the
// loader's own temporary names, and pictures behind error statuses. "kept.txt" lists, one a line, the local
// names the loader must keep.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/picture_files.hpp"

namespace fs = std::filesystem;
using picture_files::Format;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  fs::path dir = argv[1];
  fs::create_directories(dir);
  nlohmann::json table = nlohmann::json::object(), apps = nlohmann::json::array();
  std::ofstream kept(dir / "kept.txt");
  auto serve = [&](const std::string& name, const std::string& bytes, int status, bool keep) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    table["/serverapis/moreapps/" + name] = {{"status", status}, {"file", name}};
    apps.push_back({{"image", name}, {"scheme", "vendarotest"}});
    if (keep) kept << "moreapps_" << name << "\n";
  };
  for (Format f : {Format::png, Format::jpeg, Format::gif, Format::bmp}) {
    std::string ext = picture_files::extension(f);
    serve("good." + ext, picture_files::picture(f, 205, 100), 200, true);
    serve("bomb." + ext, picture_files::bomb(f, 20000, 20000), 200, false);
  }
  for (auto& b : picture_files::otherFormatBombs()) serve(b.name, b.bytes, 200, false);
  serve("wide.png", picture_files::picture(Format::png, 2049, 1), 200, false);
  serve("broken.png", picture_files::brokenPng(64, 64), 200, false);
  serve("a.png", picture_files::picture(Format::png, 3, 3), 200, true);
  serve("a.png.new", picture_files::picture(Format::png, 4, 4), 200, true);
  serve("a.png.new.part", picture_files::picture(Format::png, 5, 5), 200, true);
  serve("failing.png", picture_files::picture(Format::png, 8, 8), 500, false);
  std::ofstream(dir / "list.json") << nlohmann::json{{"apps", apps}, {"ads", nlohmann::json::array()}}.dump();
  table["/serverapis/moreapps/update.php?version=1"] = {{"status", 200}, {"file", "list.json"}};
  std::ofstream(dir / "table.json") << table.dump(1);
  return 0;
}
