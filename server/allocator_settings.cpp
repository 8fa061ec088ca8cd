// jemalloc's settings, built into the program rather than left to the
// environment: a background thread hands freed pages back to the system
// within about a second of their last use, so a crowd that came and went
// leaves little behind, and no I/O thread pays for that on its way.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "background_thread:true,dirty_decay_ms:1000,muzzy_decay_ms:1000";
}
