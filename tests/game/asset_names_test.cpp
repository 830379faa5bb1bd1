// Every picture and sound the game's modules name is in the generated tree, whether or not a screen opens the
// module or a run happens to load it:
// - the sources are read for their string literals: a whole asset path must be a file of the tree, the start
//   of a path built in code must begin one, a voice "folder/name" must be a clip, and so must a voice piece
//   written as its folder and name side by side ({"learns", "there_is"});
// - the teaching panels, which build their paths from colour names, variants and sizes, are run through every
//   colour, variant and size, and every file they ask for must be found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "class/classLearn/teaching.hpp"
#include "class/classLearn/voices.hpp"
#include "class/classLesson.hpp"
#include "class/init.hpp"
#include "engine/audio.hpp"
#include "engine/files.hpp"
#include "engine/resources.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kTree = VENDARO_TEST_ASSETS;
const fs::path kSources = VENDARO_SOURCE_DIR;
// The folders of the game's own code (the engine names no asset).
const char* const kModules[] = {"app", "class", "plugin", "source", "scene", "module", "retired"};
// Where assets live in the tree.
const char* const kRoots[] = {"images/", "audio/", "class/character/", "plugin/plimbTraceLetter/", "module/"};
const std::string kVoices = "audio/common/";
// Names of folders that hold nothing the game reads.
const std::set<std::string> kNoFiles = {
    "audio/winphone/",   // the sounds of a platform the engine never reports
    "images/math/set",   // the folder of a number set nothing asks for: no file in it is ever named
};

// Whether every character of s is one of the set (a-z, digits, "_").
bool onlyOf(std::string_view s, bool underscore) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [&](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (underscore && c == '_');
  });
}
// A voice clip's name, "folder/name": the folder of small letters and digits, starting with a letter; the name
// of small letters, digits and "_". Gives the folder, or nothing.
std::optional<std::string> voiceFolderOf(std::string_view s) {
  const size_t slash = s.find('/');
  if (slash == std::string_view::npos || s.find('/', slash + 1) != std::string_view::npos) return std::nullopt;
  const std::string_view folder = s.substr(0, slash), name = s.substr(slash + 1);
  if (!onlyOf(folder, false) || folder[0] < 'a' || folder[0] > 'z' || !onlyOf(name, true)) return std::nullopt;
  return std::string(folder);
}

struct Literal {
  std::string text;
  std::string where;  // file:line
};

// The string literals of a C++ source, comments and preprocessor lines skipped, each with where it stands; two
// literals that stand alone in braces or parentheses, a comma between them ({"learns", "there_is"}), are also
// given as a pair.
struct SourceStrings {
  std::vector<Literal> literals;
  std::vector<std::pair<Literal, Literal>> pairs;
};

SourceStrings readStrings(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string s = ss.str();
  SourceStrings out;
  int line = 1;
  size_t lastStart = std::string::npos, lastEnd = std::string::npos;  // the last literal's quotes
  const std::string name = fs::relative(file, kSources).generic_string();
  auto before = [&](size_t at) {  // the last character before `at` that is not a space
    while (at > 0 && std::isspace(static_cast<unsigned char>(s[at - 1]))) --at;
    return at > 0 ? s[at - 1] : '\0';
  };
  auto after = [&](size_t at) {  // the first character after `at` that is not a space
    while (++at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) {}
    return at < s.size() ? s[at] : '\0';
  };
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\n') ++line;
    if (c == '#' && (i == 0 || s[i - 1] == '\n')) {
      while (i < s.size() && s[i] != '\n') ++i;
      ++line;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      while (i < s.size() && s[i] != '\n') ++i;
      ++line;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      for (i += 2; i + 1 < s.size() && !(s[i] == '*' && s[i + 1] == '/'); ++i) line += s[i] == '\n';
      ++i;
    } else if (c == '\'') {
      for (++i; i < s.size() && s[i] != '\''; ++i)
        if (s[i] == '\\') ++i;
    } else if (c == '"') {
      const size_t start = i;
      std::string text;
      for (++i; i < s.size() && s[i] != '"'; ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) ++i;
        text += s[i];
      }
      Literal lit{text, name + ":" + std::to_string(line)};
      // Side by side: only a comma and spaces since the last literal, alone in their braces.
      if (lastEnd != std::string::npos && !out.literals.empty()) {
        const std::string between = s.substr(lastEnd + 1, start - lastEnd - 1);
        const char open = before(lastStart), close = after(i);
        const bool comma = std::count(between.begin(), between.end(), ',') == 1 &&
                           std::all_of(between.begin(), between.end(),
                                       [](char ch) { return ch == ',' || std::isspace(static_cast<unsigned char>(ch)); });
        if (comma && (open == '{' || open == '(') &&
            (close == '}' || close == ')'))
          out.pairs.emplace_back(out.literals.back(), lit);
      }
      out.literals.push_back(lit);
      lastStart = start;
      lastEnd = i;
    }
  }
  return out;
}

// Every file of the tree, as a path from its root.
const std::set<std::string>& treeFiles() {
  static const std::set<std::string> files = [] {
    std::set<std::string> out;
    for (const auto& f : fs::recursive_directory_iterator(kTree))
      if (f.is_regular_file()) out.insert(fs::relative(f.path(), kTree).generic_string());
    return out;
  }();
  return files;
}

bool anyFileStartsWith(const std::string& prefix) {
  auto it = treeFiles().lower_bound(prefix);
  return it != treeFiles().end() && it->rfind(prefix, 0) == 0;
}

bool isRooted(const std::string& s) {
  for (const char* r : kRoots)
    if (s.rfind(r, 0) == 0) return true;
  return false;
}

bool hasExtension(const std::string& s) {
  for (const char* ext : {".png", ".jpg", ".json", ".mp3", ".ogg", ".wav", ".txt"})
    if (s.size() > std::strlen(ext) && s.compare(s.size() - std::strlen(ext), std::string::npos, ext) == 0) return true;
  return false;
}

// The voice folders: those of the tree, and those the sources name in voice clips.
std::set<std::string> voiceFolders(const std::vector<SourceStrings>& sources) {
  std::set<std::string> out;
  for (const auto& f : treeFiles())
    if (f.rfind(kVoices, 0) == 0 && f.find('/', kVoices.size()) != std::string::npos)
      out.insert(f.substr(kVoices.size(), f.find('/', kVoices.size()) - kVoices.size()));
  for (const auto& s : sources)
    for (const auto& l : s.literals)
      if (auto folder = voiceFolderOf(l.text); folder && !isRooted(l.text)) out.insert(*folder);
  return out;
}

bool isClip(const std::string& folderAndName) { return treeFiles().count(kVoices + folderAndName + ".mp3") > 0; }

std::vector<SourceStrings> gameSources() {
  std::vector<SourceStrings> out;
  for (const char* m : kModules) {
    if (!fs::exists(kSources / m)) continue;
    for (const auto& f : fs::recursive_directory_iterator(kSources / m)) {
      const auto ext = f.path().extension();
      if (f.is_regular_file() && (ext == ".cpp" || ext == ".hpp" || ext == ".inc")) out.push_back(readStrings(f.path()));
    }
  }
  return out;
}

// The problems of the sources against the tree: one line for each name with no file behind it.
std::vector<std::string> namesWithoutFiles(const std::vector<SourceStrings>& sources) {
  std::vector<std::string> problems;
  const std::set<std::string> folders = voiceFolders(sources);
  for (const auto& s : sources) {
    for (const auto& l : s.literals) {
      if (kNoFiles.count(l.text)) continue;
      if (isRooted(l.text)) {
        if (hasExtension(l.text) ? treeFiles().count(l.text) == 0 : !anyFileStartsWith(l.text))
          problems.push_back(l.where + ": \"" + l.text + "\" names no file of the tree");
      } else if (voiceFolderOf(l.text)) {
        // A clip, or the start of clips whose names are built on ("lessons/lesson_square_" + n).
        const bool built = l.text.back() == '_';
        if (built ? !anyFileStartsWith(kVoices + l.text) : !isClip(l.text))
          problems.push_back(l.where + ": the voice \"" + l.text + "\" is not in the tree");
      }
    }
    // A pair of two folders is a list of categories ({"clothes", "toys"}), not a voice.
    for (const auto& [folder, name] : s.pairs)
      if (folders.count(folder.text) && !folders.count(name.text) &&
          onlyOf(name.text, true) && !isClip(folder.text + "/" + name.text))
        problems.push_back(name.where + ": the voice \"" + folder.text + "/" + name.text + "\" is not in the tree");
  }
  return problems;
}

}  // namespace

TEST(AssetNames, EveryPictureAndVoiceTheSourcesNameIsInTheTree) {
  const auto sources = gameSources();
  ASSERT_GT(sources.size(), 100u);
  for (const auto& p : namesWithoutFiles(sources)) ADD_FAILURE() << p;
}

namespace {

// The teaching panels on the generated tree, voices on, as the splash leaves the sound channels.
class TeachingAssets : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    useGeneratedTree();
    engine::clearResourceUses();
    soundsOn();
    audioLikeSplash();
    layer = engine::newGroup(&rt->stage());
  }
  // Shows the panel and lets its sequence play to its end.
  void play(const std::shared_ptr<classLearn::TeachingPanel>& panel) {
    layer->add(panel);
    rt->advance(30000);
  }
  std::shared_ptr<engine::Group> layer;
};

// The colours the game names: those of its colour lessons, and the two the colour cards name of their own.
std::vector<std::string> gameColours() {
  return {"red", "yellow", "pink", "green", "blue", "orange", "purple", "white", "black"};
}

}  // namespace

TEST_F(TeachingAssets, EveryPanelFindsEveryPictureAndVoiceItAsksFor) {
  const engine::Point A{100, 100}, B{300, 100}, C{300, 200}, D{100, 200};
  for (const auto& colour : gameColours()) {
    play(classLearn::learnColor(colour));
    // The variant of a colour's card and thing is drawn: enough draws give each of them.
    for (uint32_t draw = 1; draw <= 24; ++draw) {
      rt->random().reseed(draw);
      play(classLesson::lessonColor(colour));
    }
  }
  for (uint32_t draw = 1; draw <= 8; ++draw) {  // both variants of the triangles
    rt->random().reseed(draw);
    play(classLearn::learnTriangle(A, B, C));
    play(classLesson::lessonTriangle(A, B, C));
  }
  play(classLearn::learnSquare(A, B, C, D));
  play(classLearn::learnRectangle(A, B, C, D));
  play(classLesson::lessonSquare(A, B, C, D));
  play(classLesson::lessonRectangle(A, B, C, D));
  for (double d : {100.0, 200.0, 300.0}) {  // the three circle outlines
    play(classLearn::learnCircle({300, 200}, d));
    play(classLesson::lessonCircle({300, 200}, d));
  }
  std::set<std::string> asked;
  for (const auto& use : engine::resourceUses()) {
    asked.insert(use.path);
    EXPECT_TRUE(use.found) << "missing: " << use.path;
  }
  // Every variant was drawn: two of black, blue and red, one of pink, three of the others.
  for (const auto& colour : gameColours()) {
    const int variants = colour == "pink" ? 1 : colour == "black" || colour == "blue" || colour == "red" ? 2 : 3;
    for (int k = 1; k <= variants; ++k) {
      const std::string stem = colour + "_" + std::to_string(k);
      EXPECT_TRUE(asked.count("images/lesson/" + stem + ".png")) << stem;
      EXPECT_TRUE(asked.count("audio/common/lessons/lesson_" + stem + ".mp3")) << stem;
    }
  }
  for (const char* p : {"images/lesson/circle_1.png", "images/lesson/circle_2.png", "images/lesson/circle_3.png",
                        "images/lesson/bg_color1.png", "images/lesson/bg_color2.png", "audio/common/lessons/lesson_8.mp3"})
    EXPECT_TRUE(asked.count(p)) << p;
  for (const auto& e : audioLog())
    EXPECT_NE(e.event, engine::AudioEvent::fail) << e.key;
}

TEST(AssetNames, ANameWithNoFileBehindItIsFound) {
  TempFolder folder;
  const fs::path file = fs::path(folder.path()) / "lesson.cpp";
  std::ofstream(file) << R"(#include "images/not/an/include.png"
// "images/in/a/comment.png"
void build() {
  auto a = engine::newImage(g, "images/nowhere/thing.png");
  auto b = engine::newImage(g, "images/lesson/line.png");
  auto c = engine::newImage(g, "images/lesson/" + n + ".png");
  auto d = engine::newImage(g, "images/nofolder/" + n + ".png");
  say({"learns", "no_such_clip"});
  say({"learns", "there_is"});
  say("lessons/lesson_square_" + n);
  say("lessons/no_such_lesson");
  const std::vector<std::string> kinds{"clothes", "toys"};
}
)";
  const auto problems = namesWithoutFiles({readStrings(file)});
  std::set<std::string> named;
  for (const auto& p : problems) named.insert(p.substr(p.find('"') + 1, p.rfind('"') - p.find('"') - 1));
  EXPECT_EQ(named, (std::set<std::string>{"images/nowhere/thing.png", "images/nofolder/", "learns/no_such_clip",
                                          "lessons/no_such_lesson"}));
}
