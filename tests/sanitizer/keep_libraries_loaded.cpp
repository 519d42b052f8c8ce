// Linked into every executable of the sanitizer and fuzzing builds, never into
// a release.
//
// LeakSanitizer looks for leaks at process exit, after the toolkit has closed
// its X connection, which makes Mesa unload its GL driver (and the toolkit its
// plugins). The globals of an unloaded library are no longer scanned as roots,
// so everything the driver keeps for its whole life turns into "leaks" whose
// stacks point into an unmapped module that no suppression can name. With
// dlclose a no-op every library stays mapped to the end, its memory stays
// reachable, and the leaks that remain are real and can be attributed.
//
// Defined here, in the executable, it takes precedence over the C library's
// dlclose (and the sanitizer runtime's wrapper of it) for every caller in the
// process.

extern "C" int dlclose(void *handle)
{
    (void)handle;
    return 0;
}
