// Linked into test binaries that open a GL context: Mesa's drivers are unloaded at exit with
// allocations that LeakSanitizer cannot attribute to anything, so leak checking is off there. The
// game's own code is leak-checked by the headless binaries.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
