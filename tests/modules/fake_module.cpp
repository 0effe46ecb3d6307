// A module for the loader's tests, built at several interface versions (FAKE_ABI),
// or without the header at all (FAKE_BARE), as a stale or foreign library would be.
#include "modules/module.h"

namespace {
int Answer() { return 42; }
}  // namespace

#ifdef FAKE_BARE
extern "C" __attribute__((visibility("default"))) int tolvara_write_xlsx() { return Answer(); }
#else
TOLVARA_DEFINE_MODULE("tolvara_fake", FAKE_ABI, &Answer)
#endif
