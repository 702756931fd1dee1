#pragma once

// Message maps: each class that handles messages has a table of entries
// that chains to its base class's table. A message or command is looked up
// from the most derived table towards the base; the first entry that
// matches calls its handler. Tables are written with the macros below:
//
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       ON_WM_PAINT()
//       ON_BN_CLICKED(IDC_GO, OnGo)
//   END_MESSAGE_MAP()

#include <type_traits>

#include "platform/ui/WinTypes.h"

namespace platform::ui {

class CCmdTarget;

// The handler signatures the tables know.
enum class AfxSig : unsigned char {
    kEnd,             // ends a table
    kVoid,            // void Handler()
    kVoidUintLparam,  // void Handler(UINT, LPARAM)
    kHcursorVoid,     // HCURSOR Handler()
};

using AFX_PMSG = void (CCmdTarget::*)();
using AFX_PMSG_UINT_LPARAM = void (CCmdTarget::*)(UINT, LPARAM);
using AFX_PMSG_HCURSOR = HCURSOR (CCmdTarget::*)();

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_COMMAND for commands and control notifications
    UINT nCode;     // notification code (WM_COMMAND only)
    UINT nID;       // first control or command ID (WM_COMMAND only)
    UINT nLastID;   // last ID of the range, equal to nID for one control
    AfxSig nSig;
    AFX_PMSG pfn;  // the handler for kVoid
    AFX_PMSG_UINT_LPARAM pfnUintLparam;
    AFX_PMSG_HCURSOR pfnHcursor;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* pBaseMap;  // null for the root
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Returns the first entry of `map` or of the maps it chains to that takes
// `message` (and, for WM_COMMAND, the notification `code` from control
// `id`); null when none does.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code,
                                            UINT id);

// The root of every class with a message map.
class CCmdTarget {
  public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // The class's message map.
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Runs the handler the message map gives command `nID` with
    // notification `nCode`. Returns TRUE iff there was one.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);

  protected:
    static const AFX_MSGMAP* GetThisMessageMap();
};

}  // namespace platform::ui

// clang-format off
#define DECLARE_MESSAGE_MAP()                                     \
protected:                                                        \
    static const ::platform::ui::AFX_MSGMAP* GetThisMessageMap(); \
    const ::platform::ui::AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                    \
    const ::platform::ui::AFX_MSGMAP* theClass::GetMessageMap() const {           \
        return GetThisMessageMap();                                               \
    }                                                                             \
    const ::platform::ui::AFX_MSGMAP* theClass::GetThisMessageMap() {             \
        using ThisClass = theClass;                                               \
        using TheBaseClass = baseClass;                                           \
        static_assert(::std::is_base_of_v<TheBaseClass, ThisClass>,               \
                      "a message map chains to a base class's map");              \
        static const ::platform::ui::AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                         \
            {0, 0, 0, 0, ::platform::ui::AfxSig::kEnd, nullptr, nullptr, nullptr}}; \
        static const ::platform::ui::AFX_MSGMAP map = {                           \
            TheBaseClass::GetThisMessageMap(), entries};                          \
        return &map;                                                              \
    }

// A command, or a notification `code` from control `id`, to a handler of
// this class (or of a base class, named as Base::Handler).
#define ON_CONTROL(code, id, memberFxn)                                       \
    {::platform::ui::WM_COMMAND, static_cast<::platform::ui::UINT>(code),     \
     static_cast<::platform::ui::UINT>(id),                                   \
     static_cast<::platform::ui::UINT>(id), ::platform::ui::AfxSig::kVoid,    \
     static_cast<::platform::ui::AFX_PMSG>(&ThisClass::memberFxn), nullptr, nullptr},
#define ON_COMMAND(id, memberFxn) ON_CONTROL(::platform::ui::CN_COMMAND, id, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(::platform::ui::BN_CLICKED, id, memberFxn)

// Window messages to their handlers of the fixed names.
#define ON_WM_PAINT()                                                  \
    {::platform::ui::WM_PAINT, 0, 0, 0, ::platform::ui::AfxSig::kVoid, \
     static_cast<::platform::ui::AFX_PMSG>(&ThisClass::OnPaint), nullptr, nullptr},
#define ON_WM_SYSCOMMAND()                                                                     \
    {::platform::ui::WM_SYSCOMMAND, 0, 0, 0, ::platform::ui::AfxSig::kVoidUintLparam, nullptr, \
     static_cast<::platform::ui::AFX_PMSG_UINT_LPARAM>(&ThisClass::OnSysCommand), nullptr},
#define ON_WM_QUERYDRAGICON()                                                 \
    {::platform::ui::WM_QUERYDRAGICON, 0, 0, 0,                               \
     ::platform::ui::AfxSig::kHcursorVoid, nullptr, nullptr,                  \
     static_cast<::platform::ui::AFX_PMSG_HCURSOR>(&ThisClass::OnQueryDragIcon)},
// clang-format on
