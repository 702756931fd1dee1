// Writes the regions the phone-number library knows, as a C++ source file
// (phonewords::kLibraryRegions, their two-letter codes one after another
// in order), so that the terminal commands can tell a known region without
// loading the library.

#include <phonenumbers/phonenumberutil.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-region-list OUTFILE\n");
        return 2;
    }
    std::set<std::string> regions;
    i18n::phonenumbers::PhoneNumberUtil::GetInstance()->GetSupportedRegions(&regions);
    std::string codes;
    for (const std::string& region : regions) {
        if (region.size() == 2) codes += region;
    }
    std::string temporary = std::string(argv[1]) + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "make-region-list: cannot write %s\n", temporary.c_str());
        return 1;
    }
    std::fprintf(out,
                 "// Made by make-region-list from the phone-number library.\n"
                 "#include <string_view>\n"
                 "namespace phonewords {\n"
                 "extern const std::string_view kLibraryRegions;\n"
                 "const std::string_view kLibraryRegions = \"%s\";\n"
                 "}  // namespace phonewords\n",
                 codes.c_str());
    bool ok = !std::ferror(out);
    ok = std::fclose(out) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), argv[1]) != 0) {
        std::fprintf(stderr, "make-region-list: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
