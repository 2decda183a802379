#pragma once

// Where a URI handed to the client came from. What a URI may do depends on it: only the program that
// launched the client may switch its account unasked, and text from pages, messages, banners and the
// scanner may not open local files or start programs unchecked.
enum class vqUriOrigin {
    // The client's own screens.
    Program,
    // The launch URI of a record of the user's app list (from the platform over https).
    AppList,
    // The program that started this one: its launch parameter or its single-instance request.
    LaunchingProgram,
    // Another local program that reached the single-instance channel.
    OutsideProgram,
    Scanner,
    WebPage,
    Message,
    Banner,
};
