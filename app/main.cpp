#include "platform/ui/CWinApp.h"
#include "res/Resources.h"

using platform::ui::AfxWinMain;

// The application object theApp (app/KeypadApp.cpp) is built before this
// runs; AfxWinMain runs its InitInstance.
int main(int argc, char** argv) { return AfxWinMain(argc, argv, res::Module()); }
