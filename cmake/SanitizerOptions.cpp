// The options the sanitizer runtime starts every program of the sanitized build with; ASAN_OPTIONS adds
// to them and overrides them.
//
// intercept_tls_get_addr=0: GCC 12's runtime guesses the bounds of a loaded library's thread-local block
// from what it takes for an old glibc's header in front of it. With glibc 2.25 and later the block is a
// plain heap chunk, and now and then one lands where the guess fires: the runtime then records the
// chunk's heap header as the block's start and length, and the leak check at exit dies scanning that
// range ("Tracer caught signal 11") after every test passed. GL drivers hold such blocks in each of
// their threads. The chunks stay reachable from the thread's own descriptor, so the leak check still
// follows what they point to.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
