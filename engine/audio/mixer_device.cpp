/*
 * Shares one SDL_mixer device among a counted number of users: the first open tries the machine's
 * driver unless silence was asked for, then the dummy one, and later opens only raise the count.
 * The device is torn down when the count returns to zero, so each successful open needs one close,
 * and decode gives nothing while the count is zero.
 */
#include "engine/audio/mixer_device.hpp"

#include <SDL.h>

#include "engine/log.hpp"

namespace engine::mixer {
namespace {

int g_users = 0;

bool openOn(const char* forcedDriver) {
  // The override lasts only for the initialisation below, so a later open can try the real driver
  // again.
  if (forcedDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, forcedDriver, SDL_HINT_OVERRIDE);
  bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (forcedDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (ok && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
  if (ok) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

bool open(bool silentOnly) {
  if (g_users > 0) {
    ++g_users;
    return true;
  }
  bool ok = !silentOnly && openOn(nullptr);
  if (!ok) {
    if (!silentOnly) log(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
    ok = openOn("dummy");
  }
  if (!ok) {
    log(std::string("audio: the mixer did not open: ") + SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  Mix_AllocateChannels(32);
  g_users = 1;
  return true;
}

void close() {
  if (g_users == 0 || --g_users > 0) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string driver() {
  const char* d = g_users > 0 ? SDL_GetCurrentAudioDriver() : nullptr;
  return d ? d : "";
}

Mix_Chunk* decode(const std::filesystem::path& file) {
  if (g_users == 0) return nullptr;
  return Mix_LoadWAV(file.c_str());
}

double chunkMs(const Mix_Chunk& chunk) {
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&freq, &format, &channels) || freq <= 0 || channels <= 0) return 0;
  // At 44100 Hz, stereo and 16 bits this is 176.4, so 17640 bytes last 100 ms.
  double bytesPerMs = freq * channels * (SDL_AUDIO_BITSIZE(format) / 8) / 1000.0;
  return chunk.alen / bytesPerMs;
}

}  // namespace engine::mixer
