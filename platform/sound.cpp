#include "platform/sound.h"

#include "platform/os.h"
#include "platform/process.h"

namespace platform {
namespace {

SoundPlayer& player() {
    static SoundPlayer p;
    return p;
}

} // namespace

void playSound(const std::string& wavFile, bool wait) {
    if (player()) {
        player()(wavFile, wait);
        return;
    }
    if (!fileExists(wavFile)) return;
    startProcess({"aplay", "-q", wavFile}, wait);
}

std::string systemSoundFile(const std::string& programFolder, const std::string& alias) {
    return programFolder + "sounds/" + alias + ".wav";
}

SoundPlayer setSoundPlayer(SoundPlayer p) {
    SoundPlayer previous = std::move(player());
    player() = std::move(p);
    return previous;
}

} // namespace platform
