/*
 * Changes a stored setting from 0 to 1 and back, saving the document after each write.
 */
#include "ui/common/vqClipImageSwitch.h"

#include "base/vqJson.h"
#include "ui/common/vqSettingsDocumentServices.h"

namespace {

constexpr const char* kKey = "ClipImage";

bool Write(int value) {
    vqSettingsDocumentServices& settings = GetSettingsDocumentServices();
    vqJson* document = settings.GetSettingsDocument();
    if (!document)
        return false;
    document->setInt(kKey, value);
    settings.SaveSettingsDocument();
    return true;
}

}  // namespace

void vqClipImageSwitch::TurnOn() {
    vqJson* document = GetSettingsDocumentServices().GetSettingsDocument();
    // A value already set, or no document, leaves the flag false, so Restore then changes nothing.
    if (document && document->getInt(kKey, 0) == 0 && Write(1))
        m_bTurnedOn = true;
}

void vqClipImageSwitch::Restore() {
    if (!m_bTurnedOn)
        return;
    // Cleared first, so a second Restore does nothing.
    m_bTurnedOn = false;
    Write(0);
}
