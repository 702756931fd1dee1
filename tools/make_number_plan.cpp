// Writes the number plan file (phonewords/NumberPlanFile.h): the phone-number
// library's rules for every region, compiled, so that the terminal commands
// place a number without loading the library.

#include <phonenumbers/phonenumberutil.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "phonewords/NumberPlanCache.h"
#include "phonewords/NumberPlanFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-number-plan OUTFILE\n");
        return 2;
    }
    const phonewords::NumberRuleBook* rules = phonewords::LibraryRules();
    if (!rules) {
        std::fprintf(stderr, "make-number-plan: cannot read the phone-number library's data\n");
        return 1;
    }
    std::set<std::string> supported;
    i18n::phonenumbers::PhoneNumberUtil::GetInstance()->GetSupportedRegions(&supported);
    util::Status written = phonewords::WriteNumberPlan(
        *rules, std::vector<std::string>(supported.begin(), supported.end()), argv[1]);
    if (!written.ok()) {
        std::fprintf(stderr, "make-number-plan: %s\n", written.message().c_str());
        return 1;
    }
    return 0;
}
