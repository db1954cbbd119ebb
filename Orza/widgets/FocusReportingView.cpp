#include "Orza/widgets/FocusReportingView.h"

#include "Orza/platform/AccessibleOwnInterface.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>
#include <QTreeView>

#include <utility>

namespace Orza {

namespace {

constexpr const char* viewFocusProperty = "orzaItemsByViewFocus";

enum class Shape { list, table, tree };

Shape shapeOf(const QAbstractItemView* view) {
    if (qobject_cast<const QTableView*>(view)) return Shape::table;
    if (qobject_cast<const QTreeView*>(view)) return Shape::tree;
    return Shape::list;
}

/// What every element of the view that is no widget shares: no object of its own, no children, read only.
class ViewPart : public QAccessibleInterface {
public:
    explicit ViewPart(QAbstractItemView* view) : m_view(view) {}

    QAbstractItemView* view() const { return m_view; }
    bool isValid() const override { return m_view && m_view->model(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QRect onScreen(const QRect& local, const QWidget* in) const {
        return QRect(in->mapToGlobal(local.topLeft()), local.size());
    }

private:
    QPointer<QAbstractItemView> m_view;
};

/// A column's or a row's header, or the corner where they meet (section -1), where Qt's views place them.
class HeaderCell final : public ViewPart {
public:
    HeaderCell(QAbstractItemView* view, Qt::Orientation orientation, int section)
        : ViewPart(view), m_orientation(orientation), m_section(section) {}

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

class ViewInterface;

/// An item of the view: its row in a list, a cell of a table, a row's cell in a tree.
class ItemCell final : public ViewPart, public QAccessibleTableCellInterface, public QAccessibleActionInterface {
public:
    ItemCell(QAbstractItemView* view, const QModelIndex& index, QAccessible::Role role)
        : ViewPart(view), m_index(index), m_role(role) {}

    bool isValid() const override { return ViewPart::isValid() && m_index.isValid(); }
    QModelIndex index() const { return m_index; }
    bool standsFor(const QModelIndex& index) const { return m_index.isValid() && m_index == index; }
    QItemSelectionModel* selection() const { return view()->selectionModel(); }

    QAccessible::Role role() const override { return m_role; }
    QString text(QAccessible::Text kind) const override {
        if (!isValid()) return {};
        if (kind == QAccessible::Description) return m_index.data(Qt::AccessibleDescriptionRole).toString();
        if (kind != QAccessible::Name) return {};
        const QString spoken = m_index.data(Qt::AccessibleTextRole).toString();
        return spoken.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : spoken;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) return state;
        const QRect shown = onScreen(view()->viewport()->rect(), view()->viewport());
        state.invisible = !view()->isVisible() || !shown.intersects(rect());
        const Qt::ItemFlags flags = m_index.flags();
        state.disabled = !(flags & Qt::ItemIsEnabled);
        if (flags & Qt::ItemIsSelectable) {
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
        if (auto* tree = qobject_cast<QTreeView*>(view()); tree && m_index.model()->hasChildren(m_index)) {
            state.expandable = true;
            state.expanded = tree->isExpanded(m_index);
            state.collapsed = !state.expanded;
        }
        return state;
    }
    QRect rect() const override {
        if (!isValid()) return {};
        return onScreen(view()->visualRect(m_index), view()->viewport());
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // Its place in the view.
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    int columnIndex() const override;
    int rowIndex() const override;
    bool isSelected() const override { return isValid() && selection() && selection()->isSelected(m_index); }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    QAccessibleInterface* table() const override { return parent(); }

    // Selected and unselected by its action, as Qt's items are.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override {
        if (name != toggleAction() || !isValid() || !selection() ||
            view()->selectionMode() == QAbstractItemView::NoSelection)
            return;
        QItemSelectionModel::SelectionFlags flags = isSelected() ? QItemSelectionModel::Deselect
                                                    : view()->selectionMode() == QAbstractItemView::SingleSelection
                                                        ? QItemSelectionModel::ClearAndSelect
                                                        : QItemSelectionModel::Select;
        if (view()->selectionBehavior() == QAbstractItemView::SelectRows) flags |= QItemSelectionModel::Rows;
        selection()->select(m_index, flags);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    ViewInterface* owner() const;

    QPersistentModelIndex m_index;
    QAccessible::Role m_role;
};

/**
 * The view and its items, numbered as Qt's views number them in the events they send: a list's rows; a
 * table's row of headers (the corner first) and then each row, its row header first; a tree's row of headers
 * and then each row shown, its cells in column order.
 */
class ViewInterface final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ViewInterface(QAbstractItemView* view)
        : QAccessibleWidget(view, roleOf(shapeOf(view))), m_shape(shapeOf(view)) {}
    ~ViewInterface() override { forgetParts(); }

    QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(widget()); }
    QAbstractItemModel* model() const { return view()->model(); }

    Shape shape() const { return m_shape; }
    int headerRows() const { return m_shape == Shape::list ? 0 : 1; }
    int headerColumns() const { return m_shape == Shape::table ? 1 : 0; }
    int width() const { return columnCount() + headerColumns(); }
    /// The item at a row and column as the view shows them.
    QModelIndex indexAt(int row, int column) const {
        if (!model() || row < 0 || column < 0 || column >= columnCount()) return {};
        switch (m_shape) {
        case Shape::list:
            return model()->index(row, static_cast<QListView*>(view())->modelColumn(), view()->rootIndex());
        case Shape::table:
            return model()->index(row, column, view()->rootIndex());
        case Shape::tree: {
            const auto* tree = static_cast<QTreeView*>(view());
            QModelIndex shown = model()->index(0, 0, view()->rootIndex());
            for (int passed = 0; passed < row && shown.isValid(); ++passed)
                shown = tree->indexBelow(shown);
            return shown.isValid() ? shown.siblingAtColumn(column) : QModelIndex();
        }
        }
        return {};
    }
    /// The row the view shows `index` in, -1 when it shows none.
    int shownRow(const QModelIndex& index) const {
        if (m_shape != Shape::tree) return index.isValid() ? index.row() : -1;
        const auto* tree = static_cast<QTreeView*>(view());
        const QModelIndex first = index.siblingAtColumn(0);
        int row = 0;
        for (QModelIndex shown = model()->index(0, 0, view()->rootIndex()); shown.isValid();
             shown = tree->indexBelow(shown), ++row)
            if (shown == first) return row;
        return -1;
    }
    int logicalIndex(const QModelIndex& index) const {
        const int row = shownRow(index);
        if (row < 0) return -1;
        const int column = m_shape == Shape::list ? 0 : index.column();
        return (row + headerRows()) * width() + column + headerColumns();
    }
    QHeaderView* columnHeader() const {
        if (auto* tree = qobject_cast<QTreeView*>(view())) return tree->header();
        if (auto* table = qobject_cast<QTableView*>(view())) return table->horizontalHeader();
        return nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessibleInterface* parent() const override {
        // A combo box's list reads as part of the combo box, not of the popup that holds it.
        QWidget* holder = view()->parentWidget();
        if (holder && qstrcmp(holder->metaObject()->className(), "QComboBoxPrivateContainer") == 0)
            return QAccessible::queryAccessibleInterface(holder->parentWidget());
        return QAccessibleWidget::parent();
    }

    int childCount() const override { return model() ? (rowCount() + headerRows()) * width() : 0; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        const int row = index / width() - headerRows();
        const int column = index % width() - headerColumns();
        const QModelIndex item = row >= 0 && column >= 0 ? indexAt(row, column) : QModelIndex();
        if (const auto known = m_parts.constFind(index); known != m_parts.cend()) {
            // Rows come and go beneath the numbers: an item no longer in its place is made anew.
            QAccessibleInterface* part = QAccessible::accessibleInterface(*known);
            const auto* cell = dynamic_cast<const ItemCell*>(part);
            if (!cell || cell->standsFor(item)) return part;
            QAccessible::deleteAccessibleInterface(m_parts.take(index));
        }
        QAccessibleInterface* part = nullptr;
        if (row < 0)
            part = new HeaderCell(view(), Qt::Horizontal, column);
        else if (column < 0)
            part = new HeaderCell(view(), Qt::Vertical, row);
        else if (item.isValid())
            part = new ItemCell(view(), item, cellRole());
        if (!part) return nullptr;
        m_parts.insert(index, QAccessible::registerAccessibleInterface(part));
        return part;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto part = m_parts.cbegin(); part != m_parts.cend(); ++part)
            if (QAccessible::accessibleInterface(part.value()) == child) return part.key();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(logicalIndex(index)) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        // An open editor is a widget of its own, and reads as one.
        const QModelIndex current = view()->currentIndex();
        if (!view()->hasFocus() || !current.isValid()) return QAccessibleWidget::focusChild();
        return child(logicalIndex(current));
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        const QModelIndex index = indexAt(row, column);
        return index.isValid() ? child(logicalIndex(index)) : nullptr;
    }
    int columnCount() const override {
        if (!model()) return 0;
        return m_shape == Shape::list ? 1 : model()->columnCount(view()->rootIndex());
    }
    int rowCount() const override {
        if (!model()) return 0;
        if (m_shape != Shape::tree) return model()->rowCount(view()->rootIndex());
        const auto* tree = static_cast<QTreeView*>(view());
        int rows = 0;
        for (QModelIndex shown = model()->index(0, 0, view()->rootIndex()); shown.isValid();
             shown = tree->indexBelow(shown))
            ++rows;
        return rows;
    }
    QString columnDescription(int column) const override {
        return m_shape == Shape::list || !model() ? QString() : model()->headerData(column, Qt::Horizontal).toString();
    }
    QString rowDescription(int row) const override {
        return m_shape != Shape::table || !model() ? QString() : model()->headerData(row, Qt::Vertical).toString();
    }

    int selectedCellCount() const override { return int(selectedItems().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : selectedItems())
            if (QAccessibleInterface* cell = child(logicalIndex(index))) cells << cell;
        return cells;
    }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    QList<int> selectedColumns() const override {
        QList<int> columns;
        if (m_shape == Shape::table && view()->selectionModel())
            for (const QModelIndex& index : view()->selectionModel()->selectedColumns())
                columns << index.column();
        return columns;
    }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<int> selectedRows() const override {
        QList<int> rows;
        if (!view()->selectionModel()) return rows;
        for (const QModelIndex& index : view()->selectionModel()->selectedRows())
            if (const int row = shownRow(index); row >= 0) rows << row;
        return rows;
    }
    bool isColumnSelected(int column) const override {
        return m_shape == Shape::table && view()->selectionModel() &&
               view()->selectionModel()->isColumnSelected(column, view()->rootIndex());
    }
    bool isRowSelected(int row) const override {
        const QModelIndex index = indexAt(row, 0);
        return index.isValid() && view()->selectionModel() &&
               view()->selectionModel()->isRowSelected(index.row(), index.parent());
    }
    bool selectRow(int row) override { return selectLine(indexAt(row, 0), true, QItemSelectionModel::Rows); }
    bool unselectRow(int row) override { return selectLine(indexAt(row, 0), false, QItemSelectionModel::Rows); }
    bool selectColumn(int column) override {
        return m_shape == Shape::table && selectLine(indexAt(0, column), true, QItemSelectionModel::Columns);
    }
    bool unselectColumn(int column) override {
        return m_shape == Shape::table && selectLine(indexAt(0, column), false, QItemSelectionModel::Columns);
    }

    // Items come and go, and an item's place is its number: an item still shown takes its new number, one that
    // went is dropped. A reader may still be reading an item the change announced on its way.
    void modelChange(QAccessibleTableModelChangeEvent* event) override {
        if (event->modelChangeType() == QAccessibleTableModelChangeEvent::DataChanged) return;
        if (event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset) return forgetParts();
        QHash<int, QAccessible::Id> kept;
        for (auto part = m_parts.cbegin(); part != m_parts.cend(); ++part) {
            const auto* cell = dynamic_cast<const ItemCell*>(QAccessible::accessibleInterface(part.value()));
            const int at = cell ? logicalIndex(cell->index()) : part.key() < childCount() ? part.key() : -1;
            if (at >= 0 && !kept.contains(at))
                kept.insert(at, part.value());
            else
                QAccessible::deleteAccessibleInterface(part.value());
        }
        m_parts = kept;
    }

private:
    static QAccessible::Role roleOf(Shape shape) {
        switch (shape) {
        case Shape::list:
            return QAccessible::List;
        case Shape::table:
            return QAccessible::Table;
        case Shape::tree:
            return QAccessible::Tree;
        }
        return QAccessible::List;
    }
    QAccessible::Role cellRole() const {
        switch (m_shape) {
        case Shape::list:
            return QAccessible::ListItem;
        case Shape::table:
            return QAccessible::Cell;
        case Shape::tree:
            return QAccessible::TreeItem;
        }
        return QAccessible::Cell;
    }
    QModelIndexList selectedItems() const {
        QModelIndexList items;
        if (!view()->selectionModel()) return items;
        for (const QModelIndex& index : view()->selectionModel()->selectedIndexes())
            if (logicalIndex(index) >= 0) items << index;
        return items;
    }
    bool selectLine(const QModelIndex& index, bool select, QItemSelectionModel::SelectionFlag line) {
        QItemSelectionModel* selection = view()->selectionModel();
        if (!index.isValid() || !selection || view()->selectionMode() == QAbstractItemView::NoSelection) return false;
        const bool single = view()->selectionMode() == QAbstractItemView::SingleSelection;
        selection->select(index, line | (!select  ? QItemSelectionModel::Deselect
                                         : single ? QItemSelectionModel::ClearAndSelect
                                                  : QItemSelectionModel::Select));
        return true;
    }
    void forgetParts() {
        const QHash<int, QAccessible::Id> parts = std::exchange(m_parts, {});
        for (const QAccessible::Id id : parts)
            QAccessible::deleteAccessibleInterface(id);
    }

    Shape m_shape;
    mutable QHash<int, QAccessible::Id> m_parts;
};

ViewInterface* ItemCell::owner() const {
    return dynamic_cast<ViewInterface*>(parent());
}

int ItemCell::columnIndex() const {
    return owner() && owner()->shape() == Shape::list ? 0 : m_index.column();
}

int ItemCell::rowIndex() const {
    return owner() ? owner()->shownRow(m_index) : m_index.row();
}

QList<QAccessibleInterface*> ItemCell::columnHeaderCells() const {
    const ViewInterface* table = owner();
    if (!table || !table->columnHeader() || table->columnHeader()->isHidden()) return {};
    return {table->child(m_index.column() + table->headerColumns())};
}

QList<QAccessibleInterface*> ItemCell::rowHeaderCells() const {
    const ViewInterface* table = owner();
    auto* view = qobject_cast<QTableView*>(this->view());
    if (!table || !view || view->verticalHeader()->isHidden()) return {};
    return {table->child((m_index.row() + 1) * table->width())};
}

QAccessibleInterface* viewFactory(const QString& className, QObject* object) {
    // Asked by the class the view is made of, so a view of a class of its own that brings its own interface
    // is asked for that first.
    static const QStringList qtViews{QStringLiteral("QListView"), QStringLiteral("QListWidget"),
                                     QStringLiteral("QTableView"), QStringLiteral("QTreeView")};
    auto* view = qobject_cast<QAbstractItemView*>(object);
    if (!view || !qtViews.contains(className) || !view->property(viewFocusProperty).toBool()) return nullptr;
    return new ViewInterface(view);
}

} // namespace

void readItemsByViewFocus(QAbstractItemView* view) {
    view->setProperty(viewFocusProperty, true);
    useOwnInterface<ViewInterface>(view, viewFactory);
}

} // namespace Orza
