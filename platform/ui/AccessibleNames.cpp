/*
 * Gives dialog controls accessible names by pairing each template item with the widget at the same
 * index. One pass over the items picks the rule by window class: an edit takes the text of the
 * static found above it, or the dialog's caption if there is none, and an icon takes its
 * resource's name. Other controls are left untouched.
 */
#include "platform/ui/AccessibleNames.h"

#include <QLabel>
#include <QWidget>

#include "platform/ui/ResourceModule.h"
#include "platform/ui/WindowStyles.h"

namespace platform::ui {

namespace {

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A class given by name instead of ordinal yields 0.
WORD ClassOf(const DialogItemTemplate& item) {
    return item.windowClass.IsOrdinal() ? item.windowClass.ordinal : 0;
}

bool IsStaticText(const DialogItemTemplate& item) {
    return ClassOf(item) == kStaticClass && (item.style & SS_TYPEMASK) != SS_ICON &&
           !item.text.name.empty();
}

// The static text that labels `edit`: the one whose bottom edge is nearest
// above the edit's top, at most a line's height away, overlapping it
// across. Positions are the template's dialog units.
const DialogItemTemplate* LabelAbove(const DialogTemplate& t, const DialogItemTemplate& edit) {
    constexpr int kMaxGap = 8;
    const DialogItemTemplate* best = nullptr;
    // Starting one past the limit lets a gap of exactly 8 qualify: an edit at y 30 accepts a
    // static ending at 22, but not one ending at 21. On equal gaps the earlier item stays.
    int bestGap = kMaxGap + 1;
    for (const DialogItemTemplate& item : t.items) {
        if (!IsStaticText(item)) continue;
        const int gap = edit.y - (item.y + item.cy);
        const bool across = item.x < edit.x + edit.cx && edit.x < item.x + item.cx;
        if (across && gap >= 0 && gap < bestGap) {
            best = &item;
            bestGap = gap;
        }
    }
    return best;
}

QString CaptionAsName(std::string_view caption) {
    QString name = Latin1(caption).trimmed();
    // Trimming comes first so that a colon followed by blanks is still at the end: "Find : "
    // becomes "Find".
    if (name.endsWith(u':')) name.chop(1);
    return name.trimmed();
}

}  // namespace

void NameControls(std::span<QWidget* const> controls, const DialogTemplate& t, HINSTANCE module) {
    const auto controlOf = [&](const DialogItemTemplate& item) -> QWidget* {
        // The index comes from the item's address, so `item` must refer into t.items, never to a
        // copy.
        const auto index = static_cast<std::size_t>(&item - t.items.data());
        return index < controls.size() ? controls[index] : nullptr;
    };
    for (const DialogItemTemplate& item : t.items) {
        QWidget* control = controlOf(item);
        if (control == nullptr) continue;
        if (ClassOf(item) == kEditClass) {
            if (const DialogItemTemplate* label = LabelAbove(t, item)) {
                if (auto* labelWidget = qobject_cast<QLabel*>(controlOf(*label))) {
                    labelWidget->setBuddy(control);
                    control->setAccessibleName(labelWidget->text());
                }
            } else {
                control->setAccessibleName(CaptionAsName(t.caption));
            }
        } else if (ClassOf(item) == kStaticClass && (item.style & SS_TYPEMASK) == SS_ICON &&
                   item.text.IsOrdinal() && module != nullptr) {
            for (const IconResource& icon : module->icons) {
                if (icon.id == item.text.ordinal) control->setAccessibleName(Latin1(icon.name));
            }
        }
    }
}

}  // namespace platform::ui
