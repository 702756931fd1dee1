#include "platform/ui/EditControl.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>
#include <algorithm>

#include "platform/ui/EditText.h"
#include "platform/ui/WindowStyles.h"

namespace platform::ui {

namespace {

constexpr char kLimitProperty[] = "lurovanTextLimit";

bool IsControl(QChar c) { return c < u'\x20' || c == u'\x7F'; }

// What is put into a field that holds no control characters: up to its
// first line break, without the control characters left.
QString WithoutControls(const QString& inserted) {
    QString kept;
    for (QChar c : inserted) {
        if (c == u'\n' || c == u'\r') break;
        if (!IsControl(c)) kept += c;
    }
    return kept;
}

// Refuses text with a character outside Latin-1; with `lowercase`, turns
// letters into lower case (Latin-1 letters stay Latin-1); with
// `noControls`, keeps control characters out: of what is typed or pasted
// (the part that differs from the text before) it keeps the first line,
// without its control characters.
class Latin1Validator : public QValidator {
  public:
    Latin1Validator(bool lowercase, bool noControls, QObject* parent)
        : QValidator(parent), lowercase_(lowercase), noControls_(noControls) {}

    State validate(QString& input, int& pos) const override {
        if (!IsLatin1(input)) return Invalid;
        if (noControls_ && std::any_of(input.begin(), input.end(), IsControl)) {
            const QString& before = last_;
            qsizetype prefix = 0;
            while (prefix < input.size() && prefix < before.size() &&
                   input[prefix] == before[prefix]) {
                ++prefix;
            }
            qsizetype suffix = 0;
            while (suffix < input.size() - prefix && suffix < before.size() - prefix &&
                   input[input.size() - 1 - suffix] == before[before.size() - 1 - suffix]) {
                ++suffix;
            }
            QString kept = WithoutControls(input.mid(prefix, input.size() - prefix - suffix));
            QString head = input.left(prefix);
            QString tail = input.right(suffix);
            head.removeIf(IsControl);
            tail.removeIf(IsControl);
            input = head + kept + tail;
            pos = static_cast<int>(head.size() + kept.size());
        }
        if (lowercase_) input = input.toLower();
        last_ = input;
        return Acceptable;
    }

  private:
    bool lowercase_;
    bool noControls_;
    mutable QString last_;  // the text as last accepted
};

// Drops typed characters the control does not take: any character outside
// Latin-1, and with `digitsOnly` any printable character but 0-9.
class KeyFilter : public QObject {
  public:
    KeyFilter(bool digitsOnly, QObject* parent) : QObject(parent), digitsOnly_(digitsOnly) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
            return false;
        }
        const QString text = key->text();
        if (text.isEmpty() || !text[0].isPrint()) return false;
        if (!IsLatin1(text)) return true;
        if (digitsOnly_) {
            return std::any_of(text.begin(), text.end(),
                               [](QChar c) { return c < u'0' || c > u'9'; });
        }
        return false;
    }

  private:
    bool digitsOnly_;
};

// Keeps the line edit's maximum length at the limit, or at the current
// length when a longer text was put in, so typing stops at the limit and
// nothing already there is cut.
void UpdateMaxLength(QLineEdit* edit) {
    bool limited = false;
    int limit = edit->property(kLimitProperty).toInt(&limited);
    if (!limited) return;
    // Only on a change: setting it puts the cursor at the end of the text.
    const int wanted = std::max(limit, static_cast<int>(edit->text().size()));
    if (edit->maxLength() != wanted) edit->setMaxLength(wanted);
}

}  // namespace

HWND CreateEditControl(const DialogItemTemplate& item, HWND parent) {
    const DWORD style = item.style;
    const bool readOnly = (style & ES_READONLY) != 0;
    if (style & ES_MULTILINE) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setReadOnly(readOnly);
        if (readOnly) {
            edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        }
        edit->setTabChangesFocus(true);
        edit->setLineWrapMode((style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap
                                                       : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
        if (!(style & WS_BORDER)) edit->setFrameShape(QFrame::NoFrame);
        edit->installEventFilter(new KeyFilter(false, edit));
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(readOnly);
    edit->setFrame((style & WS_BORDER) != 0);
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A single-line field holds no control character; the number field
    // keeps its pasted text as it is.
    edit->setValidator(
        new Latin1Validator((style & ES_LOWERCASE) != 0, (style & ES_NUMBER) == 0, edit));
    edit->installEventFilter(new KeyFilter((style & ES_NUMBER) != 0, edit));
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { UpdateMaxLength(edit); });
    return edit;
}

bool IsEditControl(HWND control) {
    return qobject_cast<QLineEdit*>(control) != nullptr ||
           qobject_cast<QPlainTextEdit*>(control) != nullptr;
}

std::string GetEditText(HWND control) {
    if (auto* line = qobject_cast<QLineEdit*>(control)) return BytesFromText(line->text(), false);
    if (auto* multi = qobject_cast<QPlainTextEdit*>(control)) {
        return BytesFromText(multi->toPlainText(), true);
    }
    return {};
}

void SetEditText(HWND control, std::string_view bytes) {
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        QString text = TextFromBytes(bytes, false);
        // Make room first: setText would cut the text to the old maximum.
        line->setMaxLength(std::max(line->maxLength(), static_cast<int>(text.size())));
        line->setText(text);
        UpdateMaxLength(line);
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(control)) {
        multi->setPlainText(TextFromBytes(bytes, true));
    }
}

void LimitEditText(HWND control, int limit) {
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setProperty(kLimitProperty, limit);
        UpdateMaxLength(line);
    }
}

void FocusAndSelectAll(HWND control) {
    if (control == nullptr) return;
    control->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(control)) line->selectAll();
    if (auto* multi = qobject_cast<QPlainTextEdit*>(control)) multi->selectAll();
}

}  // namespace platform::ui
