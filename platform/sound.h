#pragma once
// Sounds: a WAV file played through aplay when the file exists; nothing
// otherwise (a missing sound is never an error). The system sounds of the
// program ("SystemStart", "SystemExit", "SystemExclamation", "HourlyChime")
// are WAV files named after them in a sounds folder of the program folder.

#include <functional>
#include <string>

namespace platform {

// Plays the file; with wait, returns when it has ended.
void playSound(const std::string& wavFile, bool wait);

// The file of a system sound: soundsFolder + alias + ".wav".
std::string systemSoundFile(const std::string& programFolder, const std::string& alias);

// Replaces what playSound does (tests record the sounds instead of playing
// them); returns the player it replaces. An empty player restores aplay.
using SoundPlayer = std::function<void(const std::string& wavFile, bool wait)>;
SoundPlayer setSoundPlayer(SoundPlayer player);

} // namespace platform
