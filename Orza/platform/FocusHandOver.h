#pragma once

class QWidget;

namespace Orza::FocusHandOver {

/**
 * Gives `heir` the keyboard when `control`, or a control inside it, holds its window's keyboard; else changes
 * nothing. Called before a control is turned off or hidden: Qt would pass the keyboard on to the next control,
 * a button that changes the book at the next key press the user meant for the control that went.
 */
void toHeir(QWidget* control, QWidget* heir);

/// Turns `control` on or off; turned off, it first hands the keyboard it holds to `heir`.
void setEnabled(QWidget* control, bool enabled, QWidget* heir);

/// The Tab stop before `area` that lies outside it, as Shift+Tab from its start reaches it; null when none.
QWidget* stopBefore(const QWidget* area);

} // namespace Orza::FocusHandOver
