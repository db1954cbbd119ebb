/*
 * Records the accessibility events Qt sends during a test, so the test can check what a screen
 * reader would hear. Constructing an AccessibleEvents clears a shared static list, routes every
 * event to record() and switches the platform's accessibility on; destroying it reverses those
 * steps. Each record captures the element's name, value, description, role and state at the moment
 * of the event, and of() and named() filter the list by type and name. Every instance shares that
 * one list, so constructing a second one clears what the first had gathered.
 */
#include "support/AccessibleEvents.h"

// Qt sends accessibility events only while its platform's accessibility is active, which a screen reader makes
// it; the platform of the tests has no reader, so the test switches it on through the few functions Qt's own
// accessibility tests use. Declared here as Qt exports them.
class QPlatformAccessibility {
public:
    void setActive(bool active);
};
class QPlatformIntegration {
public:
    QPlatformAccessibility* accessibility() const;
};
class QGuiApplicationPrivate {
public:
    static QPlatformIntegration* platform_integration;
};

namespace OrzaTest {

namespace {

// This does nothing when there is no platform integration or it offers no accessibility.
void setReaderListening(bool listening) {
    if (!QGuiApplicationPrivate::platform_integration) return;
    if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platform_integration->accessibility())
        platform->setActive(listening);
}

// A function-local static, so the list exists from its first use without any set-up order.
QList<AccessibleEventRecord>& recorded() {
    static QList<AccessibleEventRecord> events;
    return events;
}

void record(QAccessibleEvent* event) {
    // The texts and state are copied when the event arrives, because the element may have changed
    // or gone by the time the test reads them.
    AccessibleEventRecord entry{event->type(), event->object(), event->child()};
    if (QAccessibleInterface* element = event->accessibleInterface()) {
        entry.name = element->text(QAccessible::Name);
        entry.value = element->text(QAccessible::Value);
        entry.description = element->text(QAccessible::Description);
        entry.role = element->role();
        entry.state = element->state();
    }
    // The cast assumes every ValueChanged event is sent as a QAccessibleValueChangeEvent, so it
    // can read the new value.
    if (event->type() == QAccessible::ValueChanged)
        entry.changedValue = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    recorded().append(entry);
}

} // namespace

AccessibleEvents::AccessibleEvents() {
    recorded().clear();
    // Installing the handler replaces Qt's own update handling, so events come here instead of
    // going to the platform.
    QAccessible::installUpdateHandler(record);
    setReaderListening(true);
}

AccessibleEvents::~AccessibleEvents() {
    setReaderListening(false);
    // Resetting the handler to nullptr gives event handling back to Qt's default.
    QAccessible::installUpdateHandler(nullptr);
    recorded().clear();
}

const QList<AccessibleEventRecord>& AccessibleEvents::all() const {
    return recorded();
}

QList<AccessibleEventRecord> AccessibleEvents::of(QAccessible::Event type) const {
    QList<AccessibleEventRecord> found;
    for (const AccessibleEventRecord& event : recorded())
        if (event.type == type) found << event;
    return found;
}

// The name compared is the one captured when the event was recorded, not the element's current
// name.
QList<AccessibleEventRecord> AccessibleEvents::named(QAccessible::Event type, const QString& name) const {
    QList<AccessibleEventRecord> found;
    for (const AccessibleEventRecord& event : of(type))
        if (event.name == name) found << event;
    return found;
}

void AccessibleEvents::clear() {
    recorded().clear();
}

// Walks the tree depth first, root before children, collecting each element whose state says it
// has focus; a null root or child adds nothing.
QList<QAccessibleInterface*> focusedElements(QAccessibleInterface* root) {
    QList<QAccessibleInterface*> focused;
    if (!root) return focused;
    if (root->state().focused) focused << root;
    for (int i = 0; i < root->childCount(); ++i)
        focused << focusedElements(root->child(i));
    return focused;
}

} // namespace OrzaTest
