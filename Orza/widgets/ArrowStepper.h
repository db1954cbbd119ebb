#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QToolButton;

namespace Orza {

/**
 * A small up and down arrow pair that holds no value: each press only asks for a step, and the owner
 * decides what a step means. Focused, it steps with the Up and Down keys. It reads as a spin box: the owner
 * gives it the text that shows the number it changes, which is its value, and the range and step of that
 * number; its increase and decrease actions step as the arrows do.
 */
class ArrowStepper final : public QWidget {
    Q_OBJECT
public:
    explicit ArrowStepper(QWidget* parent = nullptr);

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

    QSize sizeHint() const override;

    /// The number a step changes, as its owner shows it in the locale: a reader hears this text, and the number it
    /// reads as, never digits the owner does not show.
    void setSteppedText(const QString& shown);
    /// The number the shown text reads as; none when it reads as no number.
    std::optional<double> steppedValue() const { return m_value; }
    QString steppedText() const { return m_text; }
    /// Where the steps stop, and how far one goes, as a reader is told them.
    void setSteppedRange(double minimum, double maximum, double step);
    double steppedMinimum() const { return m_minimum; }
    double steppedMaximum() const { return m_maximum; }
    double step() const { return m_step; }

signals:
    void incremented();
    void decremented();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshIcons();

    QToolButton* m_up;
    QToolButton* m_down;
    std::optional<double> m_value;
    QString m_text;
    double m_minimum = 0;
    double m_maximum = 0;
    double m_step = 0;
};

} // namespace Orza
