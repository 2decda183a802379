#include "ui/common/vqGpsLocation.h"

#include "base/vqJson.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/common/vqUiClock.h"

#include <cmath>
#include <cstdint>

namespace {

struct GpsLocation {
    bool known = false;
    float lng = 0;
    float lat = 0;
    bool saved = false;
    int64_t savedAtMs = 0;
};

GpsLocation& Current() {
    static GpsLocation location;
    return location;
}

// Forward by more than the interval since the last save made here.
bool IsSaveDue(const GpsLocation& location, int64_t now) {
    return !location.saved || now - location.savedAtMs > kGpsSaveIntervalMs;
}

}  // namespace

void SaveGpsLocation(float lng, float lat) {
    if (!std::isfinite(lng) || !std::isfinite(lat))
        return;
    GpsLocation& location = Current();
    location.known = true;
    location.lng = lng;
    location.lat = lat;
    vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument();
    if (!settings)
        return;
    settings->setChildFloat("gps", "curlng", lng);
    settings->setChildFloat("gps", "curlat", lat);
    const int64_t now = UiNowMs();
    if (!IsSaveDue(location, now))
        return;
    location.saved = true;
    location.savedAtMs = now;
    GetSettingsDocumentServices().SaveSettingsDocument();
}

bool GetCurrentGpsLocation(float* lng, float* lat) {
    const GpsLocation& location = Current();
    if (!location.known)
        return false;
    if (lng)
        *lng = location.lng;
    if (lat)
        *lat = location.lat;
    return true;
}
