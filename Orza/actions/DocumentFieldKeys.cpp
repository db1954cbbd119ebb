#include "Orza/actions/DocumentFieldKeys.h"

#include "Orza/actions/ActionRegistry.h"
#include "Orza/document/BookDocument.h"
#include "Orza/widgets/LiveNumberField.h"
#include "Orza/widgets/TextFieldClipboard.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace Orza {

DocumentFieldKeys::DocumentFieldKeys(QWidget* field, BookDocument& document, ActionRegistry& actions)
    : QObject(field), m_field(field), m_document(document), m_actions(actions) {
    field->installEventFilter(this);
    // A save or a question about the book ends the edit the way leaving the field does.
    connect(&document, &BookDocument::fieldEditsEnding, this, [this] {
        if (auto* number = qobject_cast<LiveNumberField*>(m_field); number && number->isEditing()) endEdit();
    });
    // Return ends a number's edit in the field itself (connected first, so a refused text is taken back inside
    // the burst); what it confirmed is a step of its own.
    if (auto* number = qobject_cast<LiveNumberField*>(field))
        connect(number, &QLineEdit::returnPressed, &document, &BookDocument::endEditBurst);
    // Its context menu's Undo and Redo are the book's too.
    TextFieldClipboard::useUndo(field, actions.action(Command::undo), actions.action(Command::redo));
    if (auto* text = qobject_cast<QPlainTextEdit*>(field)) {
        text->viewport()->installEventFilter(this);
        text->setUndoRedoEnabled(false);
    }
}

DocumentFieldKeys* DocumentFieldKeys::attach(QWidget* field, BookDocument& document, ActionRegistry& actions) {
    return new DocumentFieldKeys(field, document, actions);
}

bool DocumentFieldKeys::isUndoKey(const QKeyEvent& event) const {
    const QKeySequence pressed(event.keyCombination());
    for (const Command command : {Command::undo, Command::redo})
        for (const QKeySequence& keys : m_actions.action(command)->shortcuts())
            if (keys == pressed) return true;
    return event.matches(QKeySequence::Undo) || event.matches(QKeySequence::Redo);
}

bool DocumentFieldKeys::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Not taken by the field, so the window's Undo and Redo get the key. The field's edit ends first, as
        // before any command: a date typed is then a step to undo, and Undo is offered before the key is matched.
        if (isUndoKey(*static_cast<QKeyEvent*>(event))) {
            m_document.endFieldEdits();
            event->ignore();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        // Reaches the field only when there is nothing to undo: its own history must not run instead.
        if (isUndoKey(key)) return true;
        // Escape cancels a number's edit: what its typing wrote is taken back, and the field shows the value
        // the edit began from.
        if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier)
            if (auto* number = qobject_cast<LiveNumberField*>(m_field); number && number->isEditing())
                number->revertEdit();
        break;
    }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A context menu or a switch to another window leaves the field this window's focus.
        if (watched == m_field && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) endEdit();
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void DocumentFieldKeys::endEdit() {
    // Before the burst ends (and, on leaving, before the field hears of it): a refused number takes its typing
    // back inside the burst, so the step it merged into is dropped rather than joined by one more.
    if (auto* number = qobject_cast<LiveNumberField*>(m_field)) number->endEdit();
    m_document.endEditBurst();
}

} // namespace Orza
