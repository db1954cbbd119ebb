/*
 * A child widget laid over its owner paints a ring in the highlight colour. An event filter on the
 * owner catches its focus, the reason focus came, and its size to decide where the ring lies and
 * whether it shows. attachWhileEmpty adds a row-count test, rechecked when the model's rows
 * change.
 */
#include "Orza/platform/FocusRing.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFocusEvent>
#include <QPainter>

namespace Orza {

FocusRing::FocusRing(QWidget* owner) : QWidget(owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

FocusRing* FocusRing::attach(QWidget* owner) {
    auto* ring = new FocusRing(owner);
    owner->installEventFilter(ring);
    return ring;
}

FocusRing* FocusRing::attachWhileEmpty(QAbstractItemView* view) {
    FocusRing* ring = attach(view);
    // A view with no model counts as empty, so it still gets the ring.
    ring->m_wanted = [view] { return !view->model() || view->model()->rowCount(view->rootIndex()) == 0; };
    if (QAbstractItemModel* model = view->model()) {
        const auto follow = [ring] { ring->place(ring->m_byKeyboard); };
        for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(model, signal, ring, follow);
        connect(model, &QAbstractItemModel::modelReset, ring, follow);
    }
    return ring;
}

void FocusRing::place(bool shown) {
    QWidget* owner = parentWidget();
    setGeometry(owner->rect());
    // Raised so the ring paints over the owner's other children.
    raise();
    setVisible(shown && owner->hasFocus() && (!m_wanted || m_wanted()));
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::FocusIn)
            // A click shows where it landed; the ring is for the keyboard.
            m_byKeyboard = static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason;
        // Resize lays the ring over the owner's new size; FocusOut hides it because place() checks
        // hasFocus().
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut || event->type() == QEvent::Resize)
            place(m_byKeyboard);
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    // Inset by one pixel so the two-pixel pen, centred on the line, stays inside the ring's
    // rectangle.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

} // namespace Orza
