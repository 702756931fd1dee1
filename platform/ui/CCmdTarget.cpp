/*
 * Looks up handlers in chained message tables and runs those for commands. OnCmdMsg starts at the
 * table the virtual GetMessageMap returns, so a derived class's entries are tried before its
 * bases'.
 */
#include "platform/ui/CCmdTarget.h"

namespace platform::ui {

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code,
                                            UINT id) {
    for (; map != nullptr; map = map->pBaseMap) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nSig != AfxSig::kEnd; ++entry) {
            if (entry->nMessage != message) continue;
            if (message != WM_COMMAND) return entry;
            // Both ends of the ID range count: 10 to 12 takes 10, 11 and 12.
            if (entry->nCode == code && id >= entry->nID && id <= entry->nLastID) return entry;
        }
    }
    return nullptr;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {
        {0, 0, 0, 0, AfxSig::kEnd, nullptr, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode) {
    const AFX_MSGMAP_ENTRY* entry =
        AfxFindMessageEntry(GetMessageMap(), WM_COMMAND, static_cast<UINT>(nCode), nID);
    // A first match with another signature ends the search; base tables are not tried further.
    if (entry == nullptr || entry->nSig != AfxSig::kVoid) return FALSE;
    (this->*entry->pfn)();
    return TRUE;
}

}  // namespace platform::ui
