// Opening SDL's audio and SDL_mixer (44100 Hz, 16-bit, stereo, 32 channels), shared by the backends.
#pragma once

#include <SDL_mixer.h>

#include <filesystem>
#include <string>

namespace engine::mixer {

// Opens the mixer, or counts one more user. With silentOnly, or when the machine has no sound device, SDL's
// silent "dummy" driver is used. Returns false when not even that opens.
bool open(bool silentOnly);
// One user fewer; the mixer closes with the last.
void close();
// The audio driver in use ("dummy", "pulseaudio", ...), empty when closed.
std::string driver();
// Decodes a whole file (wav, ogg, mp3) into the mixer's format; nullptr on failure.
Mix_Chunk* decode(const std::filesystem::path& file);
// The length in ms of a decoded chunk.
double chunkMs(const Mix_Chunk& chunk);

}  // namespace engine::mixer
