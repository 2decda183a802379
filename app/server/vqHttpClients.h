#pragma once

class CVQHttpClient;

// The release of the shared HTTP clients. A client whose worker is still in a transfer is not waited for:
// it is kept, stopped and without callbacks, and let go of at a later release once its workers have
// left. Any thread.
class vqHttpClients {
public:
    // Stops the client and lets it go; false (the client kept) when a worker is still in a transfer. Each
    // call first lets go of kept clients whose workers have ended since.
    static bool ReleaseHttpClient(CVQHttpClient* client);
    static void LetGoOfKeptClients();
    // At the end of the program: waits for the kept clients' workers, whose stopped transfers end within
    // a progress tick.
    static void WaitForKeptClients();
};
