#pragma once

// The keys of one phoneword: each digit of the number with the letters of
// its key under it, the letter the phoneword uses highlighted, kept digits
// quieter.

#include <QList>
#include <QString>
#include <QWidget>

namespace phonewords::app {

struct KeypadKey {
    QChar digit;
    QString letters;  // of the key, in capitals; empty for 0 and 1
    QChar used;       // the letter the phoneword has on this key, or null
    bool kept = false;
};

// The keys of `text` (a phoneword such as "1-800-FLOWERS"), one for each
// digit or letter; the first `keptDigits` of them are the kept part.
QList<KeypadKey> KeysOf(const QString& text, int keptDigits);

class KeypadView : public QWidget {
    Q_OBJECT
  public:
    explicit KeypadView(QWidget* parent = nullptr);

    // Shows the keys of `text`, at most `most` of them (-1: all); an empty
    // text shows none.
    void setPhoneword(const QString& text, int keptDigits, int most = -1);
    const QList<KeypadKey>& keys() const { return keys_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QSize keySize() const;

    QList<KeypadKey> keys_;
};

}  // namespace phonewords::app
