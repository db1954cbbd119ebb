#include "Orza/recipe/AccessibleLinesTable.h"

#include "Orza/platform/AccessibleOwnInterface.h"
#include "Orza/recipe/RecipeLinesModel.h"
#include "Orza/recipe/RecipeLinesView.h"
#include "Orza/widgets/AccessibleItemView.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Orza {

namespace {

// The bounds an amount field takes: no negatives, at most the largest number a book stores, two decimals.
constexpr double largestAmount = 1'000'000;
constexpr double amountStep = 0.01;

/// A cell of a line. An Amount cell reads as a number field: its number is its value and its text. An
/// Addition cell reads as a check box: checkable, checked while the line is an addition, toggled by its action.
class LineCell final : public ItemCell, public QAccessibleValueInterface, public QAccessibleTextInterface {
public:
    LineCell(QAbstractItemView* view, const QModelIndex& index)
        : ItemCell(view, index, QAccessible::Cell), m_heard(reading()) {}

    bool isAmount() const { return index().column() == RecipeLinesModel::amountColumn; }
    bool isAddition() const { return index().column() == RecipeLinesModel::additionColumn; }
    QString shown() const { return index().data(Qt::DisplayRole).toString(); }

    QString text(QAccessible::Text kind) const override {
        if (!isValid()) return {};
        switch (kind) {
        case QAccessible::Name:
            return index().data(Qt::AccessibleTextRole).toString();
        case QAccessible::Description:
            return index().data(Qt::AccessibleDescriptionRole).toString();
        case QAccessible::Value:
            return isAmount() ? shown() : QString();
        default:
            return {};
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) return state;
        const QRect shownArea(view()->viewport()->mapToGlobal(QPoint()), view()->viewport()->size());
        state.invisible = !shownArea.intersects(rect());
        state.selectable = state.focusable = state.extSelectable = true;
        state.selected = view()->selectionModel()->isSelected(index());
        // The current line stands where the keyboard is only while the table has the keyboard.
        state.focused = view()->hasFocus() && view()->currentIndex() == index();
        state.editable = isAmount();
        state.checkable = isAddition();
        state.checked = isAddition() && index().data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
        case QAccessible::TableCellInterface:
            return static_cast<QAccessibleTableCellInterface*>(this);
        case QAccessible::ValueInterface:
            return isAmount() ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
        case QAccessible::TextInterface:
            return isAmount() ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
        case QAccessible::ActionInterface:
            return isAddition() ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
        default:
            return nullptr;
        }
    }

    // The amount as a number.
    QVariant currentValue() const override { return index().data(Qt::EditRole); }
    void setCurrentValue(const QVariant& value) override {
        bool ok = false;
        const double amount = value.toDouble(&ok);
        if (ok && std::isfinite(amount) && amount >= 0 && amount <= largestAmount)
            view()->model()->setData(index(), amount);
    }
    QVariant maximumValue() const override { return largestAmount; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return amountStep; }

    // The amount as the text it shows, read only.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // The addition flag, switched as a check box is.
    void doAction(const QString& name) override {
        if (name != toggleAction() || !isValid()) return;
        const bool checked = index().data(Qt::CheckStateRole).toInt() == Qt::Checked;
        view()->model()->setData(index(), checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

    /// Tells a reader what changed since the cell was last read or announced: its name, its number and
    /// text, its check.
    void announceChanges() {
        const Reading now = reading();
        const Reading before = std::exchange(m_heard, now);
        if (now.name != before.name) {
            QAccessibleEvent renamed(this, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        }
        if (now.value != before.value) {
            QAccessibleValueChangeEvent valued(this, currentValue());
            QAccessible::updateAccessibility(&valued);
            QAccessibleTextUpdateEvent retyped(this, 0, before.value, now.value);
            QAccessible::updateAccessibility(&retyped);
        }
        if (now.checked != before.checked) {
            QAccessible::State changed;
            changed.checked = true;
            QAccessibleStateChangeEvent checked(this, changed);
            QAccessible::updateAccessibility(&checked);
        }
    }

private:
    /// What a reader hears of the cell.
    struct Reading {
        QString name;
        QString value;
        bool checked = false;
    };
    Reading reading() const { return {text(QAccessible::Name), text(QAccessible::Value), bool(state().checked)}; }

    Reading m_heard;
};

/// The table, numbered and read as any table but for its cells, which read as their controls.
class LinesTable final : public AccessibleItemView {
public:
    explicit LinesTable(QTableView* view) : AccessibleItemView(view) {
        // Qt's tables send no word of a cell whose data changed: each changed cell shown is told here.
        m_dataFollower = QObject::connect(view->model(), &QAbstractItemModel::dataChanged, view,
                                          [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                                              if (!QAccessible::isActive()) return;
                                              announceShownChanges(topLeft.row(), bottomRight.row(), topLeft.column(),
                                                                   bottomRight.column());
                                          });
    }
    ~LinesTable() override { QObject::disconnect(m_dataFollower); }

    // Whole lines are selected, never columns.
    QList<int> selectedColumns() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // Lines come and go, and a cell's place is its index: the parts are made afresh when next asked for.
    void modelChange(QAccessibleTableModelChangeEvent* event) override {
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged) forgetParts();
    }

protected:
    ItemCell* makeCell(const QModelIndex& item) const override { return new LineCell(view(), item); }

private:
    /// The cells of the lines shown in the rows and columns given whose reading changed: a share that every
    /// line's amount moves is told for the lines in view only, however long the recipe.
    void announceShownChanges(int firstRow, int lastRow, int firstColumn, int lastColumn) {
        const auto* table = static_cast<const QTableView*>(view());
        const int topShown = table->rowAt(0);
        if (topShown < 0 || !table->isVisible()) return;
        const int bottom = table->rowAt(table->viewport()->height() - 1);
        const int bottomShown = bottom < 0 ? model()->rowCount() - 1 : bottom;
        firstColumn = std::max(firstColumn, 0);
        lastColumn = std::min(lastColumn < 0 ? columnCount() - 1 : lastColumn, columnCount() - 1);
        for (int row = std::max(firstRow, topShown); row <= std::min(lastRow, bottomShown); ++row)
            for (int column = firstColumn; column <= lastColumn; ++column)
                if (auto* cell = dynamic_cast<LineCell*>(cellAt(row, column))) cell->announceChanges();
    }

    QMetaObject::Connection m_dataFollower;
};

QAccessibleInterface* linesFactory(const QString&, QObject* object) {
    auto* view = qobject_cast<RecipeLinesView*>(object);
    return view ? new LinesTable(view) : nullptr;
}

} // namespace

void readCellsAsControls(RecipeLinesView* view) {
    useOwnInterface<LinesTable>(view, linesFactory);
}

} // namespace Orza
