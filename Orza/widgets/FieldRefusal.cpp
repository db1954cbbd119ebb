#include "Orza/widgets/FieldRefusal.h"

#include "Orza/platform/SystemBeep.h"

#include <QApplication>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

namespace Orza::FieldRefusal {

namespace {

/// The refusal said last, and under which field.
struct Said {
    QPointer<QWidget> field;
    QString why;
};

Said& said() {
    static Said last;
    return last;
}

void sayUnder(QWidget* field, const QString& why) {
    // Under the part of the field its pane shows: notes taller than the pane would put it off the window.
    QRect shown = field->visibleRegion().boundingRect();
    if (shown.isEmpty()) shown = field->rect();
    QToolTip::showText(field->mapToGlobal(QPoint(shown.left(), shown.bottom() + 1)), why, field);
}

/// Says the refusal again if the window takes the focus back just after: a menu that ran the paste hands it back
/// as it closes, after the paste, and a tooltip goes at any change of focus.
class SayAgain final : public QObject {
public:
    explicit SayAgain(QWidget* field) : QObject(field), m_field(field) {
        qApp->installEventFilter(this);
        QTimer::singleShot(1'000, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && watched == m_field->window()->windowHandle())
            // After the tooltip's own reaction to the same event.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (said().field == m_field) sayUnder(m_field, said().why);
                    deleteLater();
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* m_field;
};

} // namespace

void show(QWidget* field, const QString& why) {
    SystemBeep::beep();
    sayUnder(field, why);
    said() = {field, why};
    static QPointer<SayAgain> pending; // one refusal is said at a time
    delete pending;
    pending = new SayAgain(field);
}

void withdraw(const QWidget* field) {
    if (said().field != field) return;
    if (QToolTip::isVisible() && QToolTip::text() == said().why) QToolTip::hideText();
    said() = {};
}

} // namespace Orza::FieldRefusal
