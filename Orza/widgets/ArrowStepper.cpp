/*
 * Shows two stacked arrow buttons that hold no value: their clicks, and the Up and Down keys while
 * the stepper has focus, only emit incremented and decremented. The owner sends back the text it
 * shows through setSteppedText, which parses it in the current locale into an optional number and
 * tells assistive technology the value changed. StepperInterface presents the whole widget as a
 * childless spin box. It takes its value, range and step from the stepper, and its increase and
 * decrease actions click the arrows. The arrow icons are tinted from the palette's button text
 * color when built and again on each palette change.
 */
#include "Orza/widgets/ArrowStepper.h"

#include "Orza/platform/AccessibleOwnInterface.h"
#include "Orza/platform/FocusRing.h"
#include "Orza/widgets/SymbolIcon.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

namespace Orza {

namespace {

// The layout has no margins or spacing, so the size hint is one button wide and two tall: 15 by
// 20.
constexpr int buttonWidth = 15;
constexpr int buttonHeight = 10;

// Each arrow refuses focus, so the keyboard reaches the control only through the stepper's own Tab
// stop and key handling.
QToolButton* makeButton(const QString& name) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setFixedSize(buttonWidth, buttonHeight);
    button->setIconSize(QSize(9, 9));
    button->setFocusPolicy(Qt::NoFocus); // the stepper takes the focus as one control
    button->setAccessibleName(name);
    button->setCursor(Qt::ArrowCursor);
    return button;
}

/// The stepper as one spin box: its arrows are its increase and decrease actions, not buttons of their own.
class StepperInterface final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit StepperInterface(ArrowStepper* stepper) : QAccessibleWidget(stepper, QAccessible::SpinBox) {}

    ArrowStepper* stepper() const { return static_cast<ArrowStepper*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    // Reporting no children keeps the two tool buttons out of the reader's tree. They reach it
    // only as the actions below.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        // The value text is the owner's own text, not a formatting of the parsed number, so a
        // reader hears exactly what is on screen.
        return kind == QAccessible::Value ? stepper()->steppedText() : QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override {
        // Text that parses as no number gives an empty variant rather than zero, so the reader
        // hears no value that is not shown.
        const auto value = stepper()->steppedValue();
        return value ? QVariant(*value) : QVariant();
    }
    void setCurrentValue(const QVariant&) override {} // the owner decides what a step means
    QVariant maximumValue() const override { return stepper()->steppedMaximum(); }
    QVariant minimumValue() const override { return stepper()->steppedMinimum(); }
    QVariant minimumStepSize() const override { return stepper()->step(); }

    // An action is listed only while its arrow is enabled, so a reader is never offered a step the
    // owner has disabled. The widget's own actions follow.
    QStringList actionNames() const override {
        QStringList names;
        if (stepper()->upButton()->isEnabled()) names << increaseAction();
        if (stepper()->downButton()->isEnabled()) names << decreaseAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        // Clicking the button emits clicked, so an action goes through the same incremented or
        // decremented connection as a mouse press.
        if (name == increaseAction())
            stepper()->upButton()->click();
        else if (name == decreaseAction())
            stepper()->downButton()->click();
        else
            QAccessibleWidget::doAction(name);
    }
};

// Returns null for any other object, which leaves that object to the other accessibility
// factories.
QAccessibleInterface* stepperFactory(const QString&, QObject* object) {
    auto* stepper = qobject_cast<ArrowStepper*>(object);
    return stepper ? new StepperInterface(stepper) : nullptr;
}

} // namespace

ArrowStepper::ArrowStepper(QWidget* parent)
    : QWidget(parent), m_up(makeButton(tr("Up"))), m_down(makeButton(tr("Down"))) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_up);
    column->addWidget(m_down);
    // Tab focus only: clicking an arrow does not move the focus to the stepper.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Forwards each button's clicked signal straight to the stepper's own signal.
    connect(m_up, &QToolButton::clicked, this, &ArrowStepper::incremented);
    connect(m_down, &QToolButton::clicked, this, &ArrowStepper::decremented);
    refreshIcons();
    useOwnInterface<StepperInterface>(this, stepperFactory);
    // The arrows draw no focus of their own, and the stepper is one Tab stop.
    FocusRing::attach(this);
}

void ArrowStepper::setSteppedText(const QString& shown) {
    // The same text again returns early, with no re-parse and no duplicate value-change event for
    // readers.
    if (shown == m_text) return;
    m_text = shown;
    bool isNumber = false;
    // Parses with the default locale so it matches the owner's display. In a locale with a decimal
    // comma, "1,5" reads as 1.5, while a dash or a word reads as none.
    const double value = QLocale().toDouble(shown, &isNumber);
    m_value = isNumber ? std::optional(value) : std::nullopt;
    QAccessibleValueChangeEvent changed(this, m_value ? QVariant(*m_value) : QVariant());
    QAccessible::updateAccessibility(&changed);
}

// These are only stored and sent to no reader; readers see them the next time they ask for the
// range.
void ArrowStepper::setSteppedRange(double minimum, double maximum, double step) {
    m_minimum = minimum;
    m_maximum = maximum;
    m_step = step;
}

QSize ArrowStepper::sizeHint() const {
    return {buttonWidth, 2 * buttonHeight};
}

// Every key other than Up and Down goes to the base class, so Tab and the other keys keep working.
void ArrowStepper::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up) {
        emit incremented();
    } else if (event->key() == Qt::Key_Down) {
        emit decremented();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void ArrowStepper::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The base class handles the event first. Then the chevrons are re-tinted, so a theme switch
    // recolors them.
    if (event->type() == QEvent::PaletteChange) refreshIcons();
}

void ArrowStepper::refreshIcons() {
    const QColor color = palette().color(QPalette::ButtonText);
    m_up->setIcon(SymbolIcon::icon(Symbol::chevronUp, color));
    m_down->setIcon(SymbolIcon::icon(Symbol::chevronDown, color));
}

} // namespace Orza
