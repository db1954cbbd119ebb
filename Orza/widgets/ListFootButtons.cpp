/*
 * Builds the row of add and remove buttons under a list, with an optional trailing widget.
 * footButton makes each button, and the constructor lays out add, a divider, remove and a stretch,
 * and forwards the buttons' clicks as addRequested and removeRequested. Turning a button on or off
 * goes through FocusHandOver together with the widget given to setList, which is null until
 * setList is called. setTrailing puts its widget after the stretch and deletes the one it
 * replaces.
 */
#include "Orza/widgets/ListFootButtons.h"

#include "Orza/platform/FocusHandOver.h"
#include "Orza/resources/Resources.h"
#include "Orza/widgets/ThemedIcon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>

namespace Orza {

namespace {

QToolButton* footButton(const QString& themeIcon, const QString& symbol, const QString& label) {
    // Called before the icon is looked up, which may fall back to the application's own symbol.
    ensureResources();
    auto* button = new QToolButton;
    // The desktop's own icon when its theme has one, else the application's.
    button->setIcon(QIcon::fromTheme(themeIcon, ThemedIcon::symbol(symbol)));
    button->setIconSize(QSize(12, 12));
    // A 12 px icon in a fixed 24 by 20 button, kept flat by autoRaise until hovered.
    button->setFixedSize(24, 20);
    button->setAutoRaise(true);
    // TabFocus: Tab reaches the button, but a click leaves the keyboard where it was, usually in
    // the list.
    button->setFocusPolicy(Qt::TabFocus);
    button->setAccessibleName(label);
    return button;
}

} // namespace

ListFootButtons::ListFootButtons(const QString& addLabel, const QString& removeLabel, QWidget* parent)
    : QWidget(parent), m_addLabel(addLabel),
      m_add(footButton(QStringLiteral("list-add"), QStringLiteral("plus"), addLabel)),
      m_remove(footButton(QStringLiteral("list-remove"), QStringLiteral("minus"), removeLabel)),
      m_row(new QHBoxLayout(this)) {
    // Each tooltip starts as the button's label; setAddHelp may later change the add button's.
    m_add->setToolTip(addLabel);
    m_remove->setToolTip(removeLabel);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Plain);
    // At 14 px the line stays shorter than the 20 px buttons beside it.
    divider->setFixedHeight(14);
    divider->setForegroundRole(QPalette::Mid);

    m_row->setSpacing(0);
    m_row->setContentsMargins(6, 4, 6, 4);
    m_row->addWidget(m_add, 0, Qt::AlignVCenter);
    m_row->addWidget(divider, 0, Qt::AlignVCenter);
    m_row->addWidget(m_remove, 0, Qt::AlignVCenter);
    // The stretch keeps both buttons at the leading edge and pushes any trailing content to the
    // far end.
    m_row->addStretch(1);

    // Signal to signal: a click is re-emitted as the widget's own request, without arguments.
    connect(m_add, &QToolButton::clicked, this, &ListFootButtons::addRequested);
    connect(m_remove, &QToolButton::clicked, this, &ListFootButtons::removeRequested);
}

void ListFootButtons::setCanAdd(bool canAdd) {
    FocusHandOver::setEnabled(m_add, canAdd, m_list);
}

void ListFootButtons::setCanRemove(bool canRemove) {
    // Removing the chosen rows turns Remove off under the keyboard: the list takes it, nothing chosen, where a
    // second key changes nothing.
    FocusHandOver::setEnabled(m_remove, canRemove, m_list);
}

void ListFootButtons::setAddHelp(const std::optional<QString>& help) {
    // No help brings back the add label as the tooltip.
    m_add->setToolTip(help.value_or(m_addLabel));
}

void ListFootButtons::setTrailing(QWidget* content) {
    if (m_trailing) delete m_trailing;
    m_trailing = content;
    // A null content only removes the old one. The new widget joins the row after the stretch, at
    // the far end.
    if (content) m_row->addWidget(content, 0, Qt::AlignVCenter);
}

} // namespace Orza
