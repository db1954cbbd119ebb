/*
 * Hands the keyboard from a control that is going away to another before Qt passes it on, and
 * finds the Tab stop just before an area by walking the focus chain backwards.
 */
#include "Orza/platform/FocusHandOver.h"

#include <QWidget>

namespace Orza::FocusHandOver {

void toHeir(QWidget* control, QWidget* heir) {
    if (!control || !heir) return;
    // The window's own focus widget, so a window in the background keeps its place too.
    const QWidget* holder = control->window()->focusWidget();
    // Only when the control or a control inside it holds the focus; otherwise the heir would take
    // the keyboard from wherever it is.
    if (holder && (holder == control || control->isAncestorOf(holder))) heir->setFocus(Qt::OtherFocusReason);
}

void setEnabled(QWidget* control, bool enabled, QWidget* heir) {
    if (!enabled) toHeir(control, heir);
    control->setEnabled(enabled);
}

QWidget* stopBefore(const QWidget* area) {
    for (QWidget* before = area->previousInFocusChain(); before && before != area;
         before = before->previousInFocusChain())
        if (!area->isAncestorOf(before) && before->window() == area->window() &&
            (before->focusPolicy() & Qt::TabFocus) && before->isEnabled() && before->isVisible() &&
            !before->focusProxy())
            return before;
    return nullptr;
}

} // namespace Orza::FocusHandOver
