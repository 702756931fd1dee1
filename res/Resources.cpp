/*
 * Ties the dialog templates, the icon and the string table into one constant module and hands out
 * its address as the instance handle.
 */
#include "res/Resources.h"

#include <QtGlobal>

#include "res/DialogTemplates.h"
#include "res/Resource.h"
#include "res/StringTable.h"

using platform::ui::HINSTANCE;
using platform::ui::IconResource;
using platform::ui::ResourceModule;

// Q_INIT_RESOURCE must be used from the global namespace.
static void InitializeCompiledResources() { Q_INIT_RESOURCE(lurovan); }

namespace res {

namespace {

constexpr IconResource kIcons[] = {
    {IDR_MAINFRAME, kMainIconPath, "Lurovan"},
};

// The icon's ":/" path can be opened once the lurovan resource set is registered, which the
// initialize hook does.
const ResourceModule kModule = {
    .dialogs = kDialogTemplates,
    .icons = kIcons,
    .strings = kStringTable,
    .initialize = &InitializeCompiledResources,
};

}  // namespace

HINSTANCE Module() { return &kModule; }

}  // namespace res
