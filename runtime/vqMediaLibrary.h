#pragma once

// Sets the media library up for the process (ff::InitMediaLibrary) and sends FFmpeg's own log to the
// engine's log instead of stderr: warnings and errors as log lines, information lines as details (debug
// builds only), each as finished text with its addresses cut to their path and its credentials blanked.
// Any thread; later calls return at once.
void vqInitMediaLibrary();
