// The options every sanitized executable of the project starts with (a build made with
// LINTROVE_SANITIZE), so that the tests, the benchmarks and the application need no
// environment to read the suppression files. Options set in the environment
// (ASAN_OPTIONS, LSAN_OPTIONS, UBSAN_OPTIONS, TSAN_OPTIONS) still take precedence.

#ifndef LINTROVE_SANITIZER_DIR
#error "LINTROVE_SANITIZER_DIR names the folder of the suppression files"
#endif

extern "C" {

#if defined(__SANITIZE_ADDRESS__)
#if defined(LINTROVE_LINKS_WEB_ENGINE)
// The web engine's own code (not instrumented) deletes some of its objects through a
// type of another size. Such a report names no place of ours and cannot be suppressed by
// place, so executables linking the engine leave that one check out.
#define LINTROVE_ASAN_WEB_ENGINE ":new_delete_type_mismatch=0"
#else
#define LINTROVE_ASAN_WEB_ENGINE ""
#endif
const char *__asan_default_options()
{
    // This compiler's runtime follows the threads' dynamic TLS blocks by intercepting
    // __tls_get_addr; at exit, after a window test's body has passed, the leak checker's
    // tracer then sometimes crashes on one of them ("Tracer caught signal 11") and fails
    // the test. Without the interception the whole-suite runs are green.
    return "detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:intercept_tls_get_addr="
           "0" LINTROVE_ASAN_WEB_ENGINE;
}

const char *__lsan_default_options()
{
    return "suppressions=" LINTROVE_SANITIZER_DIR "/lsan.supp:print_suppressions=0";
}

const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
#endif

#if defined(__SANITIZE_THREAD__)
const char *__tsan_default_options()
{
    // Qt is not instrumented: what its own code does to memory through intercepted
    // calls (memcpy, free) is no race of ours to report. A child that QProcess forks from
    // a process with threads only execs its program (the transfer test's browser); the
    // sanitizer would end it if it started a thread before the exec.
    return "halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1:die_after_fork=0:"
           "suppressions=" LINTROVE_SANITIZER_DIR "/tsan.supp:print_suppressions=0";
}
#endif

} // extern "C"
