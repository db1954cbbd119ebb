#include "Orza/widgets/TextFieldClipboard.h"

#include "Orza/platform/ApplicationFilter.h"
#include "Orza/platform/ClipboardOffer.h"
#include "Orza/widgets/OneLineText.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>

#include <functional>

namespace Orza {

namespace {

/// The Undo and Redo a field's menu offers in place of its own, kept with the field.
class MenuUndo final : public QObject {
public:
    MenuUndo(QWidget* field, QAction* undo, QAction* redo) : QObject(field), undo(undo), redo(redo) {
        setObjectName(QStringLiteral("menuUndo"));
    }
    QPointer<QAction> undo;
    QPointer<QAction> redo;
};

/// The field a context menu event is for: a line field, a spin box, or notes (whose viewport gets mouse events).
QWidget* fieldOf(QObject* watched) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return nullptr;
    if (auto* notes = qobject_cast<QPlainTextEdit*>(widget->parentWidget()); notes && notes->viewport() == widget)
        widget = notes;
    if (!qobject_cast<QLineEdit*>(widget) && !qobject_cast<QAbstractSpinBox*>(widget) &&
        !qobject_cast<QPlainTextEdit*>(widget))
        return nullptr;
    return widget->contextMenuPolicy() == Qt::DefaultContextMenu ? widget : nullptr;
}

QLineEdit* lineOf(QWidget* field) {
    if (auto* line = qobject_cast<QLineEdit*>(field)) return line;
    if (qobject_cast<QAbstractSpinBox*>(field))
        return field->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

void addItem(QMenu* menu, const QString& title, QKeySequence::StandardKey keys, const char* name, bool enabled,
             std::function<void()> run) {
    const QKeySequence shown(keys);
    auto* item =
        menu->addAction(shown.isEmpty() ? title : title + QLatin1Char('\t') + shown.toString(QKeySequence::NativeText));
    item->setObjectName(QLatin1String(name));
    item->setEnabled(enabled);
    QObject::connect(item, &QAction::triggered, menu, std::move(run));
}

/// The context menu of `field` (a line field, a spin box or notes): Undo, Redo, Cut, Copy, Paste, Delete and
/// Select All, each offered as the field stands. It deletes itself once closed.
QMenu* menuFor(QWidget* field) {
    QLineEdit* line = lineOf(field);
    auto* notes = qobject_cast<QPlainTextEdit*>(field);
    if (!line && !notes) return nullptr;
    QPointer<QLineEdit> lineHeld(line);
    QPointer<QPlainTextEdit> notesHeld(notes);
    const auto onField = [lineHeld, notesHeld](auto onLine, auto onNotes) {
        return [=] {
            if (lineHeld) (lineHeld->*onLine)();
            if (notesHeld) (notesHeld->*onNotes)();
        };
    };
    const bool editable = line ? !line->isReadOnly() : !notes->isReadOnly();
    const bool selected = line ? line->hasSelectedText() : notes->textCursor().hasSelection();
    const bool shown = !line || line->echoMode() == QLineEdit::Normal; // a hidden text is neither cut nor copied
    const bool empty = line ? line->text().isEmpty() : notes->document()->isEmpty();

    auto* menu = new QMenu(field);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (editable) {
        if (const auto* own = dynamic_cast<const MenuUndo*>(
                field->findChild<QObject*>(QStringLiteral("menuUndo"), Qt::FindDirectChildrenOnly))) {
            if (own->undo) menu->addAction(own->undo);
            if (own->redo) menu->addAction(own->redo);
        } else {
            addItem(menu, TextFieldClipboard::tr("&Undo"), QKeySequence::Undo, "edit-undo",
                    line ? line->isUndoAvailable() : notes->document()->isUndoAvailable(),
                    onField(&QLineEdit::undo, &QPlainTextEdit::undo));
            addItem(menu, TextFieldClipboard::tr("&Redo"), QKeySequence::Redo, "edit-redo",
                    line ? line->isRedoAvailable() : notes->document()->isRedoAvailable(),
                    onField(&QLineEdit::redo, &QPlainTextEdit::redo));
        }
        menu->addSeparator();
        addItem(menu, TextFieldClipboard::tr("Cu&t"), QKeySequence::Cut, "edit-cut", selected && shown,
                onField(&QLineEdit::cut, &QPlainTextEdit::cut));
    }
    addItem(menu, TextFieldClipboard::tr("&Copy"), QKeySequence::Copy, "edit-copy", selected && shown,
            onField(&QLineEdit::copy, &QPlainTextEdit::copy));
    if (editable) {
        // As the clipboard was last known to offer: opening the menu asks its owner nothing.
        addItem(menu, TextFieldClipboard::tr("&Paste"), QKeySequence::Paste, "edit-paste",
                ClipboardOffer::instance().offersText(), [=] {
                    if (lineHeld) OneLineText::paste(lineHeld);
                    if (notesHeld) notesHeld->paste();
                });
        addItem(menu, TextFieldClipboard::tr("Delete"), QKeySequence::UnknownKey, "edit-delete", selected, [=] {
            if (lineHeld) lineHeld->del();
            if (notesHeld) notesHeld->textCursor().removeSelectedText();
        });
    }
    menu->addSeparator();
    addItem(menu, TextFieldClipboard::tr("Select All"), QKeySequence::SelectAll, "select-all", !empty,
            onField(&QLineEdit::selectAll, &QPlainTextEdit::selectAll));
    return menu;
}

} // namespace

void TextFieldClipboard::install() {
    installApplicationFilter<TextFieldClipboard>();
}

void TextFieldClipboard::useUndo(QWidget* field, QAction* undo, QAction* redo) {
    new MenuUndo(field, undo, redo);
}

bool TextFieldClipboard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ContextMenu:
        if (QWidget* field = fieldOf(watched)) {
            if (QMenu* menu = menuFor(field)) {
                menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
                event->accept();
                return true;
            }
        }
        break;
    case QEvent::KeyPress: {
        // A spin box has the focus for its line field and hands it keys past the application's filters.
        QLineEdit* line = qobject_cast<QWidget*>(watched) ? lineOf(static_cast<QWidget*>(watched)) : nullptr;
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (!line || line->isReadOnly() || !key.matches(QKeySequence::Paste)) break;
        // Ctrl+Shift+Insert pastes the selection where the desktop keeps one, as in Qt's own line field.
        const bool selection = key.key() == Qt::Key_Insert &&
                               key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                               QGuiApplication::clipboard()->supportsSelection();
        OneLineText::paste(line, selection ? QClipboard::Selection : QClipboard::Clipboard);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* line = qobject_cast<QLineEdit*>(watched);
        // A middle click pastes the selection wherever the desktop keeps one, at the place the press put the cursor.
        if (!line || line->isReadOnly() || static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection())
            break;
        line->deselect();
        OneLineText::paste(line, QClipboard::Selection);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Orza
