#pragma once

#include <QString>

class QWidget;

namespace Orza::FieldRefusal {

/// Says under `field`, with the alert sound, why what was just pasted or typed into it was not taken.
void show(QWidget* field, const QString& why);

/// Takes back what show() said under `field`, if it still stands: an edit there was taken since.
void withdraw(const QWidget* field);

} // namespace Orza::FieldRefusal
