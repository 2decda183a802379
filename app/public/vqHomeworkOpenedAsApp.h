#pragma once

// Set when the app dispatcher opens the first-design homework app (1044) and kept for the rest of the
// run: only then does its list offer composing and the teaching resources.
inline bool g_hwOpenedAsApp = false;
