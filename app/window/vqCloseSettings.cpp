/*
 * Reads and writes the two close choices as integers in the settings document; a null document
 * reads as the struct's defaults and is not written.
 */
#include "app/window/vqCloseSettings.h"

#include "base/vqJson.h"

vqCloseSettings vqCloseSettings::Read(vqJson* settings) {
    vqCloseSettings read;
    if (settings) {
        // Just 1 counts as true; absent keys give hide and ask.
        read.quitOnClose = settings->getChildInt(kSection, "bClose", 0) == 1;
        read.prompt = settings->getChildInt(kSection, "bPrompt", 1) == 1;
    }
    return read;
}

void vqCloseSettings::Write(vqJson* settings) const {
    if (!settings)
        return;
    settings->setChildInt(kSection, "bClose", quitOnClose ? 1 : 0);
    settings->setChildInt(kSection, "bPrompt", prompt ? 1 : 0);
}
