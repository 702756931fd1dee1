// The phoneword helper as a build of another request version would be (a
// partial upgrade leaves one): the real helper's code, taking version 1.

#include "cli/PhonewordHelper.h"

int main(int argc, char** argv) { return cli::PhonewordHelperMain(argc, argv, 1); }
