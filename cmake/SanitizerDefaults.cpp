// Options that every sanitized executable of ours starts with; the environment's
// ASAN_OPTIONS still override them.
//
// GCC 12's __tls_get_addr interceptor mistakes a dynamic TLS block that happens to sit
// 16 bytes into a page for a pre-2.25 glibc header and reads garbage from it; at exit the
// leak checker's tracer then dies with "Tracer caught signal 11" and fails a run that
// leaked nothing. Not intercepting it costs only the scan of other threads' dynamic TLS.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
