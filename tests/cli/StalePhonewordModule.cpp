// A phoneword module of another version, which lurovan-cli must refuse
// before calling it: its command would write to standard output.

#include <cstdint>
#include <cstdio>

extern "C" {

__attribute__((visibility("default"))) std::uint32_t lurovan_phoneword_module_version() {
    return 1;
}

__attribute__((visibility("default"))) int lurovan_phoneword_run(const void*, std::FILE* out,
                                                                 std::FILE*) {
    std::fputs("the stale module ran\n", out);
    return 0;
}
}
