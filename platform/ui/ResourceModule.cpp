/*
 * Finds dialogs, icons and strings by scanning a module's tables, where the first entry with the
 * ID wins. The lookups use the module they are passed, not the current resource handle. Icons
 * alone keep state: a cache of loaded handles and a record of initialized modules.
 */
#include "platform/ui/ResourceModule.h"

#include <QIcon>
#include <map>
#include <set>
#include <utility>

namespace platform::ui {

namespace {

HINSTANCE g_resourceHandle = nullptr;

void Initialize(HINSTANCE module) {
    // A module is recorded before its hook runs, so a nested call cannot run it twice.
    static std::set<HINSTANCE> initialized;
    if (module->initialize != nullptr && initialized.insert(module).second) module->initialize();
}

}  // namespace

HINSTANCE AfxGetResourceHandle() { return g_resourceHandle; }

void AfxSetResourceHandle(HINSTANCE module) { g_resourceHandle = module; }

HINSTANCE AfxFindResourceHandle(LPCTSTR /*name*/, LPCTSTR /*type*/) { return g_resourceHandle; }

const DialogTemplate* FindDialogTemplate(HINSTANCE module, UINT id) {
    if (module == nullptr) return nullptr;
    for (const DialogTemplate& dialog : module->dialogs) {
        if (dialog.resourceId == id) return &dialog;
    }
    return nullptr;
}

HICON LoadIconA(HINSTANCE module, LPCSTR name) {
    if (module == nullptr || !IS_INTRESOURCE(name)) return nullptr;
    const auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    // Only successful loads are stored, so a failed one is tried again on the next call.
    static std::map<std::pair<HINSTANCE, WORD>, HICON> loaded;
    if (auto found = loaded.find({module, id}); found != loaded.end()) return found->second;
    for (const IconResource& icon : module->icons) {
        if (icon.id != id) continue;
        // Must precede the QIcon, whose path may exist only once the hook has registered it.
        Initialize(module);
        const QString path = QString::fromLatin1(
            icon.qtResourcePath.data(), static_cast<qsizetype>(icon.qtResourcePath.size()));
        QIcon image(path);
        // A QIcon made from a missing file need not be null, hence the size check.
        if (image.isNull() || image.availableSizes().isEmpty()) return nullptr;
        HICON handle = new QIcon(image);
        loaded[{module, id}] = handle;
        return handle;
    }
    return nullptr;
}

HICON LoadProgramIcon(HINSTANCE module) {
    if (module == nullptr || module->icons.empty()) return nullptr;
    return LoadIconA(module, MAKEINTRESOURCE(module->icons.front().id));
}

// The view points into the module's own text; nothing is copied.
std::string_view LoadResourceString(HINSTANCE module, UINT id) {
    if (module == nullptr) return {};
    for (const StringResource& string : module->strings) {
        if (string.id == id) return string.text;
    }
    return {};
}

}  // namespace platform::ui
