#include <clocale>

#include "cli/PhonewordHelper.h"
#include "cli/PhonewordRequest.h"
#include "platform/WorkFiles.h"

int main(int argc, char** argv) {
    // As lurovan-cli, which this program continues: the locale's character
    // set, and a quiet end on a signal or a reader gone.
    std::setlocale(LC_CTYPE, "");
    platform::RemoveWorkFilesOnSignals(true);
    return cli::PhonewordHelperMain(argc, argv, cli::kPhonewordRequestVersion);
}
