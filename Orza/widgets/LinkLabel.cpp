/*
 * Turns a rich-text label into one keyboard stop for one link, with its own accessibility
 * interface. The constructor builds the anchor from the escaped url and text. It leaves the link
 * to the mouse while the label itself takes the focus, and passes linkFactory to useOwnInterface
 * so a reader meets a LinkInterface. Return, Enter and the interface's press action all end in
 * activate(), which emits linkActivated with the stored url, the signal QLabel also emits for a
 * click on the anchor. paintEvent adds a focus frame, and focusNextPrevChild skips QLabel's walk
 * through its links.
 */
#include "Orza/widgets/LinkLabel.h"

#include "Orza/platform/AccessibleOwnInterface.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QKeySequence>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace Orza {

namespace {

/// Qt reads a label as text whose only action is taking the focus; this one is a link, opened by its press.
class LinkInterface final : public QAccessibleWidget {
public:
    explicit LinkInterface(LinkLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    LinkLabel* label() const { return static_cast<LinkLabel*>(widget()); }

    QString text(QAccessible::Text kind) const override {
        const QString own = QAccessibleWidget::text(kind);
        // Only the Name falls back to the link text, and only when the widget gives none, as when
        // no accessible name is set; every other kind of text comes from the widget unchanged.
        return kind == QAccessible::Name && own.isEmpty() ? label()->linkText() : own;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }
    // Press comes first, ahead of the inherited focus action, so it is the action a reader offers
    // first.
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& name) override {
        if (name == pressAction())
            label()->activate();
        else
            QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        // Return in the platform's native key text, matching the key keyPressEvent handles.
        if (name == pressAction()) return {QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(name);
    }
};

// Null for any object that is not a LinkLabel, so Qt goes on to its other factories for it.
QAccessibleInterface* linkFactory(const QString&, QObject* object) {
    auto* label = qobject_cast<LinkLabel*>(object);
    return label ? new LinkInterface(label) : nullptr;
}

} // namespace

LinkLabel::LinkLabel(const QString& url, const QString& text, QWidget* parent)
    : QLabel(parent), m_url(url), m_text(text) {
    setTextFormat(Qt::RichText);
    // Escaping keeps quotes, angle brackets and ampersands in the url or text from breaking the
    // markup: a text "A & B" becomes "A &amp; B".
    setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped()));
    // The keyboard reaches the label, not the link inside it.
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // StrongFocus: Tab and a click both give the label the focus, so it is a stop of its own.
    setFocusPolicy(Qt::StrongFocus);
    useOwnInterface<LinkInterface>(this, linkFactory);
}

void LinkLabel::activate() {
    emit linkActivated(m_url);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    // Accepted here, so the press does not go on to the parent, such as a dialog's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        activate();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    // The frame is drawn over the label's own painting and only while it has the focus.
    if (!hasFocus()) return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(backgroundRole());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

bool LinkLabel::focusNextPrevChild(bool next) {
    // QWidget's version, not QLabel's, so Tab leaves for the next widget at once instead of
    // stepping to a link inside the text.
    return QWidget::focusNextPrevChild(next);
}

} // namespace Orza
