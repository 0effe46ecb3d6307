// What every module of the program exports, under one C name, so that the loader can
// check what it has found before it calls anything of it: a module beside the
// program from another build, or half of an upgrade, is refused by name rather than
// called into.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TOLVARA_MODULE_MAGIC "TOLVARA"
#define TOLVARA_MODULE_SYMBOL "tolvara_module"

typedef struct tolvara_module_header {
    char magic[8];     /* TOLVARA_MODULE_MAGIC */
    const char* name;  /* the module's file name without ".so": "tolvara_xlsx" */
    uint32_t abi;      /* the version of its entry's interface */
    const void* entry; /* the entry point; what it is, the module's own header says */
} tolvara_module_header;

typedef const tolvara_module_header* (*tolvara_module_fn)(void);

#ifdef __cplusplus
}
#endif

/* Defines the module's one exported function. */
#define TOLVARA_DEFINE_MODULE(module_name, module_abi, module_entry)                                  \
    extern "C" __attribute__((visibility("default"))) const tolvara_module_header* tolvara_module() { \
        static const tolvara_module_header header = {TOLVARA_MODULE_MAGIC, module_name, module_abi,   \
                                                     reinterpret_cast<const void*>(module_entry)};    \
        return &header;                                                                               \
    }
