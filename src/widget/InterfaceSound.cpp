/*
 * Plays a named file from the program's resources\sounds folder, only when enableSounds is exactly
 * "1" and the file exists.
 */
#include "widget/InterfaceSound.h"

#include <string>

#include "platform/FileHelpers.h"
#include "settings/ProcessRecord.h"
#include "toolkit/Services.h"

void playInterfaceSound(const char* fileName) {
    if (settings().enableSounds != "1") return;
    const std::string path = tk::services().programFolder() + "\\resources\\sounds\\" + fileName;
    if (fFExists(path)) tk::services().playSound(path);
}
