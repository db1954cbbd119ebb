/*
 * Implements the item cells, header cells and table interface that AccessibleItemView declares,
 * plus readItemsByViewFocus, which flags a view and hands viewFactory to useOwnInterface.
 * viewFactory builds an AccessibleItemView only for a flagged view asked for under one of four Qt
 * view class names. The view numbers its children row by row, header row and header column
 * included, and caches each part it makes under that number in m_parts as a registered accessible
 * id. child remakes a cached cell whose index no longer matches its number, and modelChange
 * renumbers or drops cached parts when rows or columns change. Tree rows are counted by walking
 * indexBelow, so only rows under expanded parents count.
 */
#include "Orza/widgets/FocusReportingView.h"

#include "Orza/platform/AccessibleOwnInterface.h"
#include "Orza/widgets/AccessibleItemView.h"

#include <QHeaderView>
#include <QListView>
#include <QTableView>
#include <QTreeView>

#include <utility>

namespace Orza {

namespace {

constexpr const char* viewFocusProperty = "orzaItemsByViewFocus";

using Shape = AccessibleItemView::Shape;

// Any view that is neither a table nor a tree reads as a list, QListWidget included.
Shape shapeOf(const QAbstractItemView* view) {
    if (qobject_cast<const QTableView*>(view)) return Shape::table;
    if (qobject_cast<const QTreeView*>(view)) return Shape::tree;
    return Shape::list;
}

QAccessible::Role roleOf(Shape shape) {
    switch (shape) {
    case Shape::list:
        return QAccessible::List;
    case Shape::table:
        return QAccessible::Table;
    case Shape::tree:
        return QAccessible::Tree;
    }
    // Reached only for an enum value outside the three listed above.
    return QAccessible::List;
}

QAccessible::Role cellRoleOf(Shape shape) {
    switch (shape) {
    case Shape::list:
        return QAccessible::ListItem;
    case Shape::table:
        return QAccessible::Cell;
    case Shape::tree:
        return QAccessible::TreeItem;
    }
    return QAccessible::Cell;
}

/// A column's or a row's header, or the corner where they meet (section -1), where Qt's views place them.
class HeaderCell final : public ViewPart {
public:
    // Section -1 marks the corner, which has no text, is never shown and has an empty rect.
    HeaderCell(QAbstractItemView* view, Qt::Orientation orientation, int section)
        : ViewPart(view), m_orientation(orientation), m_section(section) {}

    // A tree has only a column header, so that header is returned whatever the orientation.
    QHeaderView* header() const {
        if (auto* tree = qobject_cast<QTreeView*>(view())) return tree->header();
        auto* table = qobject_cast<QTableView*>(view());
        if (!table) return nullptr;
        return m_orientation == Qt::Horizontal ? table->horizontalHeader() : table->verticalHeader();
    }
    bool shown() const { return isValid() && m_section >= 0 && header() && !header()->isHidden(); }

    QAccessible::Role role() const override {
        if (m_section < 0) return QAccessible::Pane;
        return m_orientation == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }
    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name || m_section < 0 || !isValid()) return {};
        return view()->model()->headerData(m_section, m_orientation).toString();
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !shown();
        return state;
    }
    QRect rect() const override {
        if (!shown()) return {};
        // sectionViewportPosition already allows for scrolling. A column at viewport x 40 and 80
        // wide, in a header 22 high, gives (40, 0, 80, 22) before it is mapped to the screen.
        const int start = header()->sectionViewportPosition(m_section);
        const int size = header()->sectionSize(m_section);
        return onScreen(m_orientation == Qt::Horizontal ? QRect(start, 0, size, header()->height())
                                                        : QRect(0, start, header()->width(), size),
                        header()->viewport());
    }

private:
    Qt::Orientation m_orientation;
    int m_section;
};

QAccessibleInterface* viewFactory(const QString& className, QObject* object) {
    // Asked by the class the view is made of, so a view of a class of its own that brings its own interface
    // is asked for that first.
    static const QStringList qtViews{QStringLiteral("QListView"), QStringLiteral("QListWidget"),
                                     QStringLiteral("QTableView"), QStringLiteral("QTreeView")};
    auto* view = qobject_cast<QAbstractItemView*>(object);
    // Unless all three checks pass, it returns null, which leaves the view to its usual interface.
    if (!view || !qtViews.contains(className) || !view->property(viewFocusProperty).toBool()) return nullptr;
    return new AccessibleItemView(view);
}

} // namespace

QString ItemCell::text(QAccessible::Text kind) const {
    if (!isValid()) return {};
    if (kind == QAccessible::Description) return m_index.data(Qt::AccessibleDescriptionRole).toString();
    // Name prefers the accessible text and falls back to the displayed text; every kind other than
    // Name and Description is empty.
    if (kind != QAccessible::Name) return {};
    const QString spoken = m_index.data(Qt::AccessibleTextRole).toString();
    return spoken.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : spoken;
}

QAccessible::State ItemCell::state() const {
    QAccessible::State state;
    if (!isValid()) return state;
    // The viewport in screen coordinates. An item scrolled out of it, or in a hidden view, reads
    // as invisible.
    const QRect shown = onScreen(view()->viewport()->rect(), view()->viewport());
    state.invisible = !view()->isVisible() || !shown.intersects(rect());
    const Qt::ItemFlags flags = m_index.flags();
    state.disabled = !(flags & Qt::ItemIsEnabled);
    if (flags & Qt::ItemIsSelectable) {
        // Only a selectable item is marked focusable.
        state.selectable = state.focusable = true;
        state.multiSelectable = view()->selectionMode() == QAbstractItemView::MultiSelection;
        state.extSelectable = view()->selectionMode() == QAbstractItemView::ExtendedSelection;
    }
    state.selected = selection() && selection()->isSelected(m_index);
    // The current item stands where the keyboard is only while the view has the keyboard.
    state.focused = view()->hasFocus() && view()->currentIndex() == m_index;
    if (flags & Qt::ItemIsUserCheckable) {
        const int check = m_index.data(Qt::CheckStateRole).toInt();
        state.checkable = true;
        state.checked = check == Qt::Checked;
        state.checkStateMixed = check == Qt::PartiallyChecked;
    }
    // Only tree items with children report expandable, so list and table items never do.
    if (auto* tree = qobject_cast<QTreeView*>(view()); tree && m_index.model()->hasChildren(m_index)) {
        state.expandable = true;
        state.expanded = tree->isExpanded(m_index);
        state.collapsed = !state.expanded;
    }
    return state;
}

void ItemCell::doAction(const QString& name) {
    if (name != toggleAction() || !isValid() || !selection() ||
        view()->selectionMode() == QAbstractItemView::NoSelection)
        return;
    // A selected item is deselected. An unselected item replaces the selection under single
    // selection, and is added to it otherwise.
    QItemSelectionModel::SelectionFlags flags = isSelected() ? QItemSelectionModel::Deselect
                                                : view()->selectionMode() == QAbstractItemView::SingleSelection
                                                    ? QItemSelectionModel::ClearAndSelect
                                                    : QItemSelectionModel::Select;
    // When the view selects whole rows, the action toggles the whole row and not one cell.
    if (view()->selectionBehavior() == QAbstractItemView::SelectRows) flags |= QItemSelectionModel::Rows;
    selection()->select(m_index, flags);
}

AccessibleItemView* ItemCell::owner() const {
    // The parent is the combo box's interface when the view sits in a combo popup. Then this is
    // null and the callers below fall back to model numbers.
    return dynamic_cast<AccessibleItemView*>(parent());
}

int ItemCell::columnIndex() const {
    // A list shows one model column, so its column is always 0.
    return owner() && owner()->shape() == Shape::list ? 0 : m_index.column();
}

int ItemCell::rowIndex() const {
    return owner() ? owner()->shownRow(m_index) : m_index.row();
}

QList<QAccessibleInterface*> ItemCell::columnHeaderCells() const {
    const AccessibleItemView* table = owner();
    if (!table || !table->columnHeader() || table->columnHeader()->isHidden()) return {};
    // Header cells sit in child row 0, after the corner in a table. Table column 2 is child 3.
    return {table->child(m_index.column() + table->headerColumns())};
}

QList<QAccessibleInterface*> ItemCell::rowHeaderCells() const {
    const AccessibleItemView* table = owner();
    auto* view = qobject_cast<QTableView*>(this->view());
    if (!table || !view || view->verticalHeader()->isHidden()) return {};
    // A row header is the first child of its row. With three columns (width 4), row 0's header is
    // child 4.
    return {table->child((m_index.row() + 1) * table->width())};
}

AccessibleItemView::AccessibleItemView(QAbstractItemView* view)
    : QAccessibleWidget(view, roleOf(shapeOf(view))), m_shape(shapeOf(view)) {}

QModelIndex AccessibleItemView::indexAt(int row, int column) const {
    if (!model() || row < 0 || column < 0 || column >= columnCount()) return {};
    switch (m_shape) {
    case Shape::list:
        // A list shows only its model column. The bound check above has already held column to 0.
        return model()->index(row, static_cast<QListView*>(view())->modelColumn(), view()->rootIndex());
    case Shape::table:
        return model()->index(row, column, view()->rootIndex());
    case Shape::tree: {
        const auto* tree = static_cast<QTreeView*>(view());
        // Walks down the shown rows. With top items A (expanded, holding a1 and a2) and B, row 3
        // is B.
        QModelIndex shown = model()->index(0, 0, view()->rootIndex());
        for (int passed = 0; passed < row && shown.isValid(); ++passed)
            shown = tree->indexBelow(shown);
        return shown.isValid() ? shown.siblingAtColumn(column) : QModelIndex();
    }
    }
    return {};
}

int AccessibleItemView::shownRow(const QModelIndex& index) const {
    // indexBelow walks column 0, so a tree index is compared by its column-0 sibling. A row under
    // a collapsed parent gives -1.
    if (m_shape != Shape::tree) return index.isValid() ? index.row() : -1;
    const auto* tree = static_cast<QTreeView*>(view());
    const QModelIndex first = index.siblingAtColumn(0);
    int row = 0;
    for (QModelIndex shown = model()->index(0, 0, view()->rootIndex()); shown.isValid();
         shown = tree->indexBelow(shown), ++row)
        if (shown == first) return row;
    return -1;
}

int AccessibleItemView::logicalIndex(const QModelIndex& index) const {
    const int row = shownRow(index);
    if (row < 0) return -1;
    const int column = m_shape == Shape::list ? 0 : index.column();
    // Table with three columns, width 4: row 1, column 2 gives (1+1)*4+2+1 = 11. child() divides
    // this back into row and column.
    return (row + headerRows()) * width() + column + headerColumns();
}

QHeaderView* AccessibleItemView::columnHeader() const {
    if (auto* tree = qobject_cast<QTreeView*>(view())) return tree->header();
    if (auto* table = qobject_cast<QTableView*>(view())) return table->horizontalHeader();
    return nullptr;
}

QAccessibleInterface* AccessibleItemView::parent() const {
    // A combo box's list reads as part of the combo box, not of the popup that holds it.
    QWidget* holder = view()->parentWidget();
    // The popup container is a private Qt class, so it is recognized by its class name. Its parent
    // widget is the combo box.
    if (holder && qstrcmp(holder->metaObject()->className(), "QComboBoxPrivateContainer") == 0)
        return QAccessible::queryAccessibleInterface(holder->parentWidget());
    return QAccessibleWidget::parent();
}

QAccessibleInterface* AccessibleItemView::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    // For child 11 at width 4: row 11/4-1 = 1, column 11%4-1 = 2. Child 0 gives -1 and -1, the
    // corner.
    const int row = index / width() - headerRows();
    const int column = index % width() - headerColumns();
    const QModelIndex item = row >= 0 && column >= 0 ? indexAt(row, column) : QModelIndex();
    if (const auto known = m_parts.constFind(index); known != m_parts.cend()) {
        // Rows come and go beneath the numbers: an item no longer in its place is made anew.
        QAccessibleInterface* part = QAccessible::accessibleInterface(*known);
        const auto* cell = dynamic_cast<const ItemCell*>(part);
        // A cached header part is always reused as it is. A cached cell is reused only while its
        // index is still the item at this number; otherwise it is unregistered and replaced.
        if (!cell || cell->standsFor(item)) return part;
        QAccessible::deleteAccessibleInterface(m_parts.take(index));
    }
    QAccessibleInterface* part = nullptr;
    // A negative row makes a column header, or the corner when the column is negative too. A
    // negative column makes a row header. A number with no item makes nothing and is not cached.
    if (row < 0)
        part = new HeaderCell(view(), Qt::Horizontal, column);
    else if (column < 0)
        part = new HeaderCell(view(), Qt::Vertical, row);
    else if (item.isValid())
        part = makeCell(item);
    if (!part) return nullptr;
    // The hash keeps only the registry id, and every cached part is deleted through
    // deleteAccessibleInterface.
    m_parts.insert(index, QAccessible::registerAccessibleInterface(part));
    return part;
}

int AccessibleItemView::indexOfChild(const QAccessibleInterface* child) const {
    // Only cached parts are searched, so an interface this view did not make through child() gives
    // -1.
    for (auto part = m_parts.cbegin(); part != m_parts.cend(); ++part)
        if (QAccessible::accessibleInterface(part.value()) == child) return part.key();
    return -1;
}

QAccessibleInterface* AccessibleItemView::focusChild() const {
    // An open editor is a widget of its own, and reads as one.
    const QModelIndex current = view()->currentIndex();
    // Otherwise the current item's cell is made on demand.
    if (!view()->hasFocus() || !current.isValid()) return QAccessibleWidget::focusChild();
    return child(logicalIndex(current));
}

int AccessibleItemView::rowCount() const {
    if (!model()) return 0;
    // A tree counts its shown rows by walking all of them on each call, and childCount and child()
    // call this.
    if (m_shape != Shape::tree) return model()->rowCount(view()->rootIndex());
    const auto* tree = static_cast<QTreeView*>(view());
    int rows = 0;
    for (QModelIndex shown = model()->index(0, 0, view()->rootIndex()); shown.isValid();
         shown = tree->indexBelow(shown))
        ++rows;
    return rows;
}

QList<QAccessibleInterface*> AccessibleItemView::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    // selectedItems has already dropped indexes that are not shown, so each one has a number.
    for (const QModelIndex& index : selectedItems())
        if (QAccessibleInterface* cell = child(logicalIndex(index))) cells << cell;
    return cells;
}

QList<int> AccessibleItemView::selectedColumns() const {
    QList<int> columns;
    // Only a table reports selected columns.
    if (m_shape == Shape::table && view()->selectionModel())
        for (const QModelIndex& index : view()->selectionModel()->selectedColumns())
            columns << index.column();
    return columns;
}

QList<int> AccessibleItemView::selectedRows() const {
    QList<int> rows;
    if (!view()->selectionModel()) return rows;
    for (const QModelIndex& index : view()->selectionModel()->selectedRows())
        if (const int row = shownRow(index); row >= 0) rows << row;
    return rows;
}

bool AccessibleItemView::isRowSelected(int row) const {
    const QModelIndex index = indexAt(row, 0);
    // The check uses the model row under the index's parent, so tree rows at any depth work.
    return index.isValid() && view()->selectionModel() &&
           view()->selectionModel()->isRowSelected(index.row(), index.parent());
}

// Items come and go, and an item's place is its number: an item still shown takes its new number, one that
// went is dropped. A reader may still be reading an item the change announced on its way.
void AccessibleItemView::modelChange(QAccessibleTableModelChangeEvent* event) {
    // A data change leaves the numbering as it is; a reset drops every part.
    if (event->modelChangeType() == QAccessibleTableModelChangeEvent::DataChanged) return;
    if (event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset) return forgetParts();
    QHash<int, QAccessible::Id> kept;
    for (auto part = m_parts.cbegin(); part != m_parts.cend(); ++part) {
        const auto* cell = dynamic_cast<const ItemCell*>(QAccessible::accessibleInterface(part.value()));
        // A cell takes its new number from its persistent index. Width 4: a row inserted above row
        // 2 moves its first cell from 13 to 17. A header part keeps its number while it is still
        // below childCount.
        const int at = cell ? logicalIndex(cell->index()) : part.key() < childCount() ? part.key() : -1;
        // If two parts land on one number, the first one seen is kept and the other is deleted.
        if (at >= 0 && !kept.contains(at))
            kept.insert(at, part.value());
        else
            QAccessible::deleteAccessibleInterface(part.value());
    }
    m_parts = kept;
}

ItemCell* AccessibleItemView::makeCell(const QModelIndex& item) const {
    // Every cell made here takes its role from the view's shape.
    return new ItemCell(view(), item, cellRoleOf(m_shape));
}

void AccessibleItemView::forgetParts() {
    // m_parts is emptied before any deletion, so it never holds the id of a deleted interface.
    const QHash<int, QAccessible::Id> parts = std::exchange(m_parts, {});
    for (const QAccessible::Id id : parts)
        QAccessible::deleteAccessibleInterface(id);
}

QModelIndexList AccessibleItemView::selectedItems() const {
    QModelIndexList items;
    if (!view()->selectionModel()) return items;
    for (const QModelIndex& index : view()->selectionModel()->selectedIndexes())
        if (logicalIndex(index) >= 0) items << index;
    return items;
}

bool AccessibleItemView::selectLine(const QModelIndex& index, bool select, QItemSelectionModel::SelectionFlag line) {
    QItemSelectionModel* selection = view()->selectionModel();
    // Fails without an item or a selection model, and in a view that allows no selection.
    if (!index.isValid() || !selection || view()->selectionMode() == QAbstractItemView::NoSelection) return false;
    const bool single = view()->selectionMode() == QAbstractItemView::SingleSelection;
    selection->select(index, line | (!select  ? QItemSelectionModel::Deselect
                                     : single ? QItemSelectionModel::ClearAndSelect
                                              : QItemSelectionModel::Select));
    return true;
}

void readItemsByViewFocus(QAbstractItemView* view) {
    // The flag is set first, so the factory finds it the first time it is asked.
    view->setProperty(viewFocusProperty, true);
    useOwnInterface<AccessibleItemView>(view, viewFactory);
}

} // namespace Orza
