#include "assets/generator/audio.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "assets/generator/process.hpp"

namespace gen {
namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;

// The narrator every clip is spoken in unless its entry says otherwise ("speaker", "pitch", "pace"): flite's
// woman's voice, unhurried for a young child, kept as clear to a speech recogniser as it can be (assets/check
// measures both the clarity and the pitch over the whole manifest).
//
// The voice is made a little deeper and warmer by playing it kTimbre cents lower, by resampling, which moves its
// resonances down with its pitch; flite speaks it that much higher and quicker to begin with, so that what is
// heard has a median pitch of kPitchHz, moves by about kSpreadHz around it and runs kPace times as long as
// flite's own pace. Its consonants are then lifted a little: a gentle treble shelf, and a soft compander that
// raises the quiet sounds by a few decibels and leaves the loud ones. At its own resonances the voice is heard
// much worse (a quarter of the words wrong rather than a sixth); deeper is heard better still but sounds like
// another person, and a wider spread of pitch is heard worse.
constexpr const char* kSpeaker = "slt";
constexpr double kTimbre = -150;
constexpr double kPitchHz = 190, kSpreadHz = 41;
constexpr double kPace = 1.25;
// The quiet kept before the first sound of a clip and after its last.
constexpr double kBreathBefore = 0.1, kBreathAfter = 0.1;
const std::vector<std::string> kClarity = {"treble", "+6", "3500", "compand", "0.002,0.08", "6:-60,-45,-30,-20,0,-10",
                                           "-4"};

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  return buf;
}

std::string samples(int64_t n) { return std::to_string(n) + "s"; }

// Runs the tool and reports a failure with its name.
bool run(const std::vector<std::string>& argv, Made& made) {
  if (runProgram(argv) == 0) return true;
  made.error = argv[0] + " failed";
  return false;
}

// Encodes a WAV to the output (an .mp3 through lame, anything else through sox), writing a temporary file
// first so a half-written clip never stands under the final name.
bool encode(const std::string& wav, const std::string& out, Made& made) {
  std::string tmp = out + ".part" + fs::path(out).extension().string();
  bool mp3 = fs::path(out).extension() == ".mp3";
  bool ok = mp3 ? run({"lame", "--quiet", "-V", "5", wav, tmp}, made) : run({"sox", wav, tmp}, made);
  if (!ok) return false;
  std::error_code ec;
  fs::rename(tmp, out, ec);
  if (ec) {
    made.error = "cannot move " + tmp;
    return false;
  }
  WavStats st = readWav(wav);
  made.ms = st.ms;
  made.peak = st.peak;
  made.ok = made.ms > 0;
  if (!made.ok) made.error = "empty clip";
  return made.ok;
}

double midiToHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// "C4", "F#5", "Bb3" -> MIDI number (60 is middle C).
int noteNumber(const std::string& name) {
  static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  if (name.empty() || !base.count(name[0])) return 60;
  int n = base.at(name[0]);
  size_t i = 1;
  if (i < name.size() && name[i] == '#') ++n, ++i;
  else if (i < name.size() && name[i] == 'b') --n, ++i;
  int octave = i < name.size() ? std::atoi(name.c_str() + i) : 4;
  return (octave + 1) * 12 + n;
}

// ---- effects ----

Made arpeggio(const Entry& e, const std::string& out, const std::string& tmp) {
  Made made;
  std::vector<std::string> notes;
  for (const Json& n : e.recipe.value("notes", Json::array())) notes.push_back(n.get<std::string>());
  double step = e.num("step", 0.08), length = e.num("length", 0.7);
  std::string wave = e.str("wave", "pluck");
  std::string wav = tmp + "/fx.wav";
  std::vector<std::string> argv = {"sox", "-r", std::to_string(kRate), "-c", std::to_string(notes.size()), "-n",
                                   "-c", "1", wav, "synth", num(length)};
  for (const std::string& n : notes) {
    argv.push_back(wave);
    argv.push_back(num(midiToHz(noteNumber(n))));
  }
  argv.push_back("delay");
  for (size_t i = 0; i < notes.size(); ++i) argv.push_back(num(step * i));
  argv.insert(argv.end(), {"remix", "-", "fade", "q", "0.004", num(length), num(length * 0.45), "norm",
                           num(e.num("level", -4))});
  if (!run(argv, made)) return made;
  encode(wav, out, made);
  return made;
}

Made tones(const Entry& e, const std::string& out, const std::string& tmp) {
  Made made;
  std::string wave = e.str("wave", "sine");
  std::vector<std::string> parts;
  int i = 0;
  for (const Json& t : e.recipe.value("tones", Json::array())) {
    // [from Hz, to Hz, seconds]; a frequency of 0 is a rest.
    double from = t[0].get<double>(), to = t[1].get<double>(), secs = t[2].get<double>();
    std::string part = tmp + "/t" + std::to_string(i++) + ".wav";
    std::vector<std::string> argv = {"sox", "-r", std::to_string(kRate), "-n", "-c", "1", part};
    if (from <= 0) {
      argv.insert(argv.end(), {"trim", "0", num(secs)});
    } else {
      argv.insert(argv.end(), {"synth", num(secs), wave, num(from) + ":" + num(to), "fade", "q", "0.004", num(secs),
                               num(std::min(0.06, secs / 3))});
      if (e.has("lowpass")) argv.insert(argv.end(), {"lowpass", num(e.num("lowpass"))});
    }
    if (!run(argv, made)) return made;
    parts.push_back(part);
  }
  if (parts.empty()) {
    made.error = "no tones";
    return made;
  }
  std::string wav = tmp + "/fx.wav";
  std::vector<std::string> cat = {"sox"};
  cat.insert(cat.end(), parts.begin(), parts.end());
  cat.insert(cat.end(), {wav, "norm", num(e.num("level", -6))});
  if (!run(cat, made)) return made;
  encode(wav, out, made);
  return made;
}

// ---- music ----

struct Note {
  int64_t start = 0, length = 0;  // samples
  int midi = 0;
};

// The instruments of a track: a sox synth type and its shaping, by line.
struct Instrument {
  std::string wave;
  double release;  // share of the note faded out
  std::vector<std::string> extra;
};

// One monophonic line: its notes, rendered one file per distinct note, with rests between them.
bool renderLine(const std::vector<Note>& notes, int64_t total, const Instrument& inst, const std::string& dir,
                const std::string& name, Made& made) {
  std::map<std::pair<int, int64_t>, std::string> noteFiles;
  std::map<int64_t, std::string> restFiles;
  auto rest = [&](int64_t n) -> std::string {
    auto it = restFiles.find(n);
    if (it != restFiles.end()) return it->second;
    std::string f = dir + "/" + name + "_r" + std::to_string(n) + ".wav";
    if (!run({"sox", "-r", std::to_string(kRate), "-n", "-c", "1", f, "trim", "0", samples(n)}, made)) return "";
    return restFiles[n] = f;
  };
  auto note = [&](const Note& n) -> std::string {
    auto key = std::make_pair(n.midi, n.length);
    auto it = noteFiles.find(key);
    if (it != noteFiles.end()) return it->second;
    std::string f = dir + "/" + name + "_n" + std::to_string(n.midi) + "_" + std::to_string(n.length) + ".wav";
    double secs = static_cast<double>(n.length) / kRate;
    std::vector<std::string> argv = {"sox", "-r", std::to_string(kRate), "-n", "-c", "1", f, "synth",
                                     samples(n.length), inst.wave, num(midiToHz(n.midi))};
    argv.insert(argv.end(), inst.extra.begin(), inst.extra.end());
    argv.insert(argv.end(), {"fade", "q", "0.006", samples(n.length), num(secs * inst.release)});
    if (!run(argv, made)) return "";
    return noteFiles[key] = f;
  };
  std::vector<std::string> cat = {"sox"};
  int64_t at = 0;
  for (const Note& n : notes) {
    if (n.start > at) cat.push_back(rest(n.start - at));
    cat.push_back(note(n));
    at = n.start + n.length;
  }
  if (total > at) cat.push_back(rest(total - at));
  for (const std::string& f : cat)
    if (f.empty()) return false;
  cat.push_back(dir + "/" + name + ".wav");
  return run(cat, made);
}

Made music(const Entry& e, const std::string& out, const std::string& tmp) {
  Made made;
  std::mt19937 rng(static_cast<uint32_t>(e.num("seed", 1)));
  auto draw = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  double tempo = e.num("tempo", 110);
  int bars = static_cast<int>(e.num("bars", 16));
  int tonic = noteNumber(e.str("key", "C4"));
  const double eighth = 30.0 / tempo * kRate;  // samples per eighth note
  auto at = [&](int eighths) { return static_cast<int64_t>(std::llround(eighths * eighth)); };
  const int64_t total = at(bars * 8);

  // A cheerful progression in the major key, as scale degrees (0 = I).
  static const std::vector<std::vector<int>> progressions = {
      {0, 4, 5, 3}, {0, 3, 4, 0}, {0, 5, 3, 4}, {3, 0, 4, 0}, {0, 3, 0, 4}};
  const std::vector<int>& prog = progressions[static_cast<size_t>(draw(static_cast<int>(progressions.size())))];
  static const int major[] = {0, 2, 4, 5, 7, 9, 11};
  auto degreeToMidi = [&](int degree, int octaveShift) {
    int oct = degree / 7 + (degree < 0 && degree % 7 ? -1 : 0);
    int d = ((degree % 7) + 7) % 7;
    return tonic + major[d] + 12 * (oct + octaveShift);
  };
  static const std::vector<std::vector<int>> rhythms = {
      {2, 2, 2, 2}, {1, 1, 2, 2, 2}, {2, 1, 1, 2, 2}, {3, 1, 2, 2}, {2, 2, 4}, {1, 1, 1, 1, 2, 2}, {2, 2, 1, 1, 2}};

  // A four-bar phrase of the melody, as (eighths, scale degree) pairs; degrees stay near the chord tones.
  auto phrase = [&](bool resolve) {
    std::vector<std::pair<int, int>> notes;
    int degree = 2 + draw(3) * 2;  // start on a chord tone of I
    for (int bar = 0; bar < 4; ++bar) {
      const std::vector<int>& rhythm = rhythms[static_cast<size_t>(draw(static_cast<int>(rhythms.size())))];
      int root = prog[static_cast<size_t>(bar)];
      for (size_t k = 0; k < rhythm.size(); ++k) {
        bool last = resolve && bar == 3 && k + 1 == rhythm.size();
        if (last) {
          degree = 7;
        } else if (k == 0) {
          // On the beat: the nearest chord tone.
          int best = degree, bestDist = 99;
          for (int t : {root, root + 2, root + 4, root + 7, root + 9})
            if (std::abs(t - degree) < bestDist && t >= 0 && t <= 11) best = t, bestDist = std::abs(t - degree);
          degree = best;
        } else {
          degree = std::clamp(degree + (draw(5) - 2), 0, 11);
        }
        notes.push_back({rhythm[k], degree});
      }
    }
    return notes;
  };
  auto a = phrase(false), a2 = phrase(true), b = phrase(false);
  // The resolving phrase keeps the opening bars of the first, so the tune repeats recognisably.
  for (size_t i = 0; i < a.size() && i < a2.size() / 2; ++i) a2[i] = a[i];
  std::vector<std::vector<std::pair<int, int>>> form = {a, a2, b, a2};

  std::vector<Note> melody, bass, pad[3], shaker;
  int pos = 0;
  for (int section = 0; section < bars / 4; ++section) {
    const auto& p = form[static_cast<size_t>(section) % form.size()];
    int start = pos;
    for (const auto& [len, degree] : p) {
      melody.push_back({at(pos), at(pos + len) - at(pos), degreeToMidi(degree, 1)});
      pos += len;
    }
    pos = start + 32;
  }
  for (int bar = 0; bar < bars; ++bar) {
    int root = prog[static_cast<size_t>(bar % 4)];
    int s = bar * 8;
    bass.push_back({at(s), at(s + 4) - at(s), degreeToMidi(root, -1)});
    bass.push_back({at(s + 4), at(s + 8) - at(s + 4), degreeToMidi(root + 4, -1)});
    for (int v = 0; v < 3; ++v) pad[v].push_back({at(s), at(s + 8) - at(s), degreeToMidi(root + 2 * v, 0)});
    for (int k = 1; k < 8; k += 2) shaker.push_back({at(s + k), at(s + k + 1) - at(s + k), 96});
  }

  const Instrument pluck{"pluck", 0.5, {"lowpass", "3800"}};
  const Instrument bassInst{"pluck", 0.4, {"lowpass", "1200"}};
  const Instrument padInst{"sine", 0.35, {}};
  const Instrument shake{"pinknoise", 0.9, {}};
  struct Line {
    const std::vector<Note>* notes;
    const Instrument* inst;
    std::string name;
    double volume;
  };
  std::vector<Line> lines = {{&melody, &pluck, "melody", 1.0},   {&bass, &bassInst, "bass", 0.7},
                             {&pad[0], &padInst, "pad0", 0.16}, {&pad[1], &padInst, "pad1", 0.13},
                             {&pad[2], &padInst, "pad2", 0.13}, {&shaker, &shake, "shaker", 0.05}};
  std::vector<std::string> mix = {"sox", "-m"};
  for (const Line& l : lines) {
    if (!renderLine(*l.notes, total, *l.inst, tmp, l.name, made)) return made;
    mix.insert(mix.end(), {"-v", num(l.volume), tmp + "/" + l.name + ".wav"});
  }
  std::string wav = tmp + "/music.wav";
  mix.insert(mix.end(), {wav, "norm", num(e.num("level", -9))});
  if (!run(mix, made)) return made;
  encode(wav, out, made);
  return made;
}

}  // namespace

bool encodeClip(const std::string& wav, const std::string& outPath, Made& made) { return encode(wav, outPath, made); }

WavSamples loadWav(const std::string& path) {
  WavSamples w;
  std::ifstream in(path, std::ios::binary);
  char hdr[12];
  if (!in.read(hdr, 12) || std::string(hdr, 4) != "RIFF" || std::string(hdr + 8, 4) != "WAVE") return w;
  uint32_t rate = 0;
  uint16_t channels = 0, bits = 0;
  while (in) {
    char id[4];
    uint32_t size = 0;
    if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) return w;
    std::string name(id, 4);
    if (name == "fmt ") {
      std::vector<char> fmt(size);
      if (size < 16 || !in.read(fmt.data(), size)) return w;
      std::memcpy(&channels, &fmt[2], 2);
      std::memcpy(&rate, &fmt[4], 4);
      std::memcpy(&bits, &fmt[14], 2);
    } else if (name == "data") {
      if (!rate || !channels || (bits != 16 && bits != 32)) return w;
      // sox may write a data size of its own; trust what the file holds.
      std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      data.resize(std::min<size_t>(data.size(), size));
      size_t width = bits / 8u;
      size_t frames = data.size() / (width * channels);
      w.rate = rate;
      w.channels = channels;
      w.samples.resize(frames * channels);
      for (size_t i = 0; i < w.samples.size(); ++i) {
        if (width == 2) {
          int16_t x;
          std::memcpy(&x, &data[i * 2], 2);
          w.samples[i] = static_cast<float>(x / 32768.0);
        } else {
          int32_t x;
          std::memcpy(&x, &data[i * 4], 4);
          w.samples[i] = static_cast<float>(x / 2147483648.0);
        }
      }
      return w;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return w;
}

WavStats readWav(const std::string& path) {
  WavSamples w = loadWav(path);
  WavStats st;
  if (!w.rate) return st;
  st.ms = 1000.0 * w.seconds();
  for (float v : w.samples) st.peak = std::max(st.peak, static_cast<double>(std::abs(v)));
  return st;
}

std::optional<std::pair<double, double>> speechSpan(const WavSamples& w, double quiet) {
  if (!w.rate || !w.channels) return std::nullopt;
  // The loudest sample of each 5 ms block; speech is a run of four blocks above the quiet level.
  const size_t block = std::max<size_t>(1, w.rate / 200), run = 4;
  const size_t frames = w.samples.size() / w.channels, blocks = (frames + block - 1) / block;
  std::vector<bool> loud(blocks);
  for (size_t i = 0; i < w.samples.size(); ++i)
    if (std::abs(w.samples[i]) > quiet) loud[i / w.channels / block] = true;
  std::optional<size_t> first, last;
  size_t inRun = 0;
  for (size_t b = 0; b < blocks; ++b) {
    inRun = loud[b] ? inRun + 1 : 0;
    if (inRun < run) continue;
    if (!first) first = b + 1 - run;
    last = b + 1;
  }
  if (!first) return std::nullopt;
  auto at = [&](size_t b) { return static_cast<double>(std::min(b * block, frames)) / w.rate; };
  return std::make_pair(at(*first), at(*last));
}

std::string missingSoundTools() {
  std::string missing;
  for (const char* tool : {"flite", "sox", "lame"})
    if (!haveProgram(tool)) missing += std::string(missing.empty() ? "" : ", ") + tool;
  return missing;
}

std::optional<std::pair<double, double>> keptSpan(const WavSamples& spoken) {
  auto span = speechSpan(spoken);
  if (!span) return std::nullopt;
  return std::make_pair(std::max(0.0, span->first - kBreathBefore),
                        std::min(spoken.seconds(), span->second + kBreathAfter));
}

Made makeVoice(const Entry& e, const std::string& outPath, const std::string& tmpDir) {
  Made made;
  std::string words = e.str("words");
  if (words.empty()) {
    made.error = "no words to say";
    return made;
  }
  if (words[0] == '-') words = " " + words;  // never read as an option
  std::string raw = tmpDir + "/raw.wav", shaped = tmpDir + "/shaped.wav", clean = tmpDir + "/clean.wav";
  // The entry's "pitch" raises the voice by that many cents, its "pace" stretches it.
  const double speed = std::pow(2.0, kTimbre / 1200), raise = std::pow(2.0, e.num("pitch", 0) / 1200);
  if (!run({"flite", "-voice", e.str("speaker", kSpeaker), "--setf",
            "duration_stretch=" + num(e.num("pace", kPace) * speed), "--setf",
            "int_f0_target_mean=" + num(kPitchHz * raise / speed), "--setf",
            "int_f0_target_stddev=" + num(kSpreadHz * raise / speed), "-o", raw, "-t", words},
           made))
    return made;
  // Deepen and lift the consonants, repeatably (-R), so that the same words always make the same clip.
  std::vector<std::string> argv = {"sox", "-R", raw, "-r", "22050", shaped, "speed", num(speed)};
  argv.insert(argv.end(), kClarity.begin(), kClarity.end());
  if (!run(argv, made)) return made;
  // Trim the silence the synthesiser leaves at both ends, keeping a breath around the speech, then bring the
  // level up.
  auto kept = keptSpan(loadWav(shaped));
  if (!kept) {
    made.error = "the synthesiser said nothing";
    return made;
  }
  argv = {"sox", "-R", shaped, clean, "trim", num(kept->first), num(kept->second - kept->first), "norm", "-1"};
  if (!run(argv, made)) return made;
  encode(clean, outPath, made);
  return made;
}

Made makeSound(const Entry& e, const std::string& outPath, const std::string& tmpDir) {
  std::string synth = e.str("synth");
  if (synth == "arpeggio") return arpeggio(e, outPath, tmpDir);
  if (synth == "tones") return tones(e, outPath, tmpDir);
  if (synth == "music") return music(e, outPath, tmpDir);
  Made made;
  made.error = "unknown synth \"" + synth + "\"";
  return made;
}

}  // namespace gen
