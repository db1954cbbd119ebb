#include "Orza/platform/FocusInView.h"

#include "Orza/platform/ApplicationFilter.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace Orza {

namespace {

// Room left around a field scrolled into view, so its frame is not flush with the edge.
constexpr int margin = 8;

bool movesTheView(Qt::FocusReason reason) {
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false; // a click, a menu, a popup or the window coming back: the field is where the user left it
    }
}

/// The scroll areas that move `field`, the innermost first.
QList<QScrollArea*> scrollAreasAround(const QWidget* field) {
    QList<QScrollArea*> areas;
    for (QWidget* up = field->parentWidget(); up; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up); area && area->widget() && area->widget()->isAncestorOf(field))
            areas << area;
    return areas;
}

void showInEveryScrollArea(QWidget* field) {
    for (QScrollArea* area : scrollAreasAround(field)) {
        const QRect rect(field->mapTo(area->widget(), QPoint(0, 0)), field->size());
        const QSize room = area->viewport()->size();
        // The whole field where it fits; along a side it overflows, its start, where the caret and the text
        // begin.
        const bool fitsAcross = rect.width() + 2 * margin <= room.width();
        const bool fitsDown = rect.height() + 2 * margin <= room.height();
        area->ensureVisible(fitsAcross ? rect.center().x() : rect.left(), fitsDown ? rect.center().y() : rect.top(),
                            fitsAcross ? rect.width() / 2 + margin : margin,
                            fitsDown ? rect.height() / 2 + margin : margin);
    }
}

/// The caret of a text field, in the field's coordinates; empty for any other control.
QRect caretOf(const QWidget* field) {
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(field))
        return plain->cursorRect().translated(plain->viewport()->pos());
    if (const auto* rich = qobject_cast<const QTextEdit*>(field))
        return rich->cursorRect().translated(rich->viewport()->pos());
    if (qobject_cast<const QLineEdit*>(field)) return field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return {};
}

/// Scrolls every scroll area around `field` to its caret, as far as the caret is out of view.
void showCaret(QWidget* field) {
    if (!field || !field->hasFocus()) return;
    const QRect caret = caretOf(field);
    if (caret.isNull()) return;
    for (QScrollArea* area : scrollAreasAround(field)) {
        const QRect rect(field->mapTo(area->widget(), caret.topLeft()), caret.size());
        area->ensureVisible(rect.center().x(), rect.center().y(), rect.width() / 2 + margin,
                            std::min(rect.height() / 2 + margin, area->viewport()->height() / 2));
    }
}

} // namespace

void FocusInView::install() {
    installApplicationFilter<FocusInView>();
}

bool FocusInView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (movesTheView(static_cast<QFocusEvent*>(event)->reason())) showInEveryScrollArea(widget);
        followCaret(widget);
    }
    return false;
}

void FocusInView::followCaret(QWidget* field) {
    disconnect(m_caretMoves);
    if (scrollAreasAround(field).isEmpty()) return;
    // Once the keys are done: the field and the pane around it may grow with the text first.
    const auto follow = [this, followed = QPointer<QWidget>(field)] {
        QTimer::singleShot(0, this, [followed] { showCaret(followed); });
    };
    if (auto* line = qobject_cast<QLineEdit*>(field))
        m_caretMoves = connect(line, &QLineEdit::cursorPositionChanged, this, follow);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        m_caretMoves = connect(plain, &QPlainTextEdit::cursorPositionChanged, this, follow);
    else if (auto* rich = qobject_cast<QTextEdit*>(field))
        m_caretMoves = connect(rich, &QTextEdit::cursorPositionChanged, this, follow);
}

} // namespace Orza
