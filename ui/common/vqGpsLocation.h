#pragma once

// The program's current location, which the nearby-institution features read. Each new location is
// written into the settings document ("gps"/"curlng", "gps"/"curlat"); the document is saved at most
// once in kGpsSaveIntervalMs of the screens' clock (UiNowMs), and not while that clock went back.
constexpr long long kGpsSaveIntervalMs = 10000;

// Coordinates that are not finite are ignored.
void SaveGpsLocation(float lng, float lat);
// False while no location was kept in this run.
bool GetCurrentGpsLocation(float* lng, float* lat);
