// The window's system libraries (D-Bus through SDL, the GL driver, which is unloaded before
// the leak check runs and so cannot be named in a suppression) keep a few allocations to the
// end of the process. Leak checking stays on for every headless test program; here, and in the
// program the smoke test starts, it would only report them.
// The sanitizer runtime looks this hook up by its reserved name.
extern "C" const char* __lsan_default_options() {  // NOLINT(bugprone-reserved-identifier)
  return "detect_leaks=0";
}
