#include "Orza/widgets/PlainTextField.h"

#include "Orza/platform/ClipboardOffer.h"
#include "Orza/widgets/FieldRefusal.h"
#include "Orza/widgets/LongNotes.h"

#include <QFocusEvent>
#include <QLocale>
#include <QMimeData>

namespace Orza {

PlainTextField::PlainTextField(QWidget* parent) : QPlainTextEdit(parent) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] { FieldRefusal::withdraw(this); });
}

bool PlainTextField::holdsText(const QMimeData* data) {
    // By its formats: the text itself may be millions of characters away in another program.
    return data && data->hasText();
}

bool PlainTextField::canInsertFromMimeData(const QMimeData* source) const {
    // Asked at every move of a drag: by the formats alone, as Qt's own would fetch the text each time. An empty
    // text is offered, and inserts nothing.
    return holdsText(source);
}

void PlainTextField::insertFromMimeData(const QMimeData* source) {
    // Every paste and drop ends here, by key, menu or middle click with nothing asked before; Qt's own insert is
    // the one that fails on data without text. The text is fetched once, here, and inserted as it came.
    const QString text = ClipboardOffer::textOf(source);
    if (text.isEmpty()) return;
    if (!fitsForTyping(text)) {
        FieldRefusal::show(this, tr("This text is too long to paste into notes: they are edited up to %1 "
                                    "characters, and %2 in a line.")
                                     .arg(locale().toString(LongNotes::maxCharacters),
                                          locale().toString(LongNotes::maxLineCharacters)));
        return;
    }
    insertPlainText(text);
    ensureCursorVisible();
}

bool PlainTextField::fitsForTyping(const QString& text) {
    // A UTF-16 unit per character at least: a text of more units than twice the limit cannot fit, and need not
    // be converted to be told so.
    return text.size() <= 2 * qsizetype(LongNotes::maxCharacters) && LongNotes::fitsForTyping(text.toStdString());
}

void PlainTextField::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) emit left();
}

} // namespace Orza
