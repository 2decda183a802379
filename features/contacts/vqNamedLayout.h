#pragma once

class CEasyScene;

enum class vqLayoutAs { Widgets, Controls };

// Loads the layout file as named, with the application's screen-ratio variant choice off for the load, as
// the contact screens do; false when it cannot be loaded.
bool vqLoadNamedLayout(CEasyScene* screen, const char* path, vqLayoutAs as);
